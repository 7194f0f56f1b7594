// What every built saver draws, pinned down: each runs headless from a fixed start time with a fixed
// key, and the palette-index frames and palettes at fixed virtual moments are hashed and compared
// with the hashes recorded below. An optimisation of the machine or the front-end must leave them
// all as they are.
//
// When a saver's drawing changes on purpose, run
//     drowsel_tests --gtest_filter='FrameHashTest.*'
// check the saver's new frames by eye (drowsel --headless --start-time 10:00:00 --keys ... --shot),
// and paste the line the failure prints over the saver's line in recordedHashes.
#include "savers/SaverTable.h"
#include "tests/support/TestMachine.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

namespace drowsel {
namespace {

using testing::seconds;
using testing::shippedProgram;
using testing::TestMachine;

// Two seconds before a change of minute, so that the clock is drawn twice.
constexpr double startSecondsSinceMidnight = 9 * 3600 + 59 * 60 + 58;
// The moments hashed, and a space typed between the last two: a saver that a key ends reaches fewer.
constexpr std::array<double, 7> hashedMoments{0.25, 0.5, 1, 2, 3, 4, 5};
constexpr double keyMoment = 4.5;

struct RecordedHashes {
    char letter;
    std::vector<std::uint64_t> hashes; // one per moment the saver reached
};

// clang-format off
const std::array recordedHashes{
    RecordedHashes{'A', {0xDDA8D7A20958ACC3ULL, 0x1FDC9A9748FB05EAULL, 0xD311CEC8986233B6ULL, 0x13383E741D2CC1CAULL, 0x120E17D08D8E30C5ULL, 0x632B46CC87D46336ULL}},
    RecordedHashes{'B', {0xCFF64690AD89080CULL, 0x595F41A3DD446AF5ULL, 0xC23372D73657A72EULL, 0xD1C52D1559C9D182ULL, 0xC093CA9F930BC0C9ULL, 0xDFCCC223F0A9CFFFULL, 0x4BD5EE8C5F3E2E01ULL}},
    RecordedHashes{'C', {0xF0F5B308FC04DB91ULL, 0xC17ABA431927C6B1ULL, 0xEA58686A1AA8640BULL, 0x0F2DD015A0EBCE46ULL, 0x503CF09912496265ULL, 0x4451CB9ED5117230ULL}},
    RecordedHashes{'D', {0xCF1661D03A290CA0ULL, 0x54687DA0714E2432ULL, 0x91E67524AF8598A9ULL, 0x28CD4BAF71BDAD19ULL, 0xF51E59531672A4A9ULL, 0xA9F63173BFDE9648ULL}},
    RecordedHashes{'E', {0xC01C7429F30635F8ULL, 0xC01C7429F30635F8ULL, 0xC01C7429F30635F8ULL, 0xC01C7429F30635F8ULL, 0xF4DFC02B70E1C5D6ULL, 0xF4DFC02B70E1C5D6ULL}},
    RecordedHashes{'F', {0x7F7032C424DF9A9AULL, 0x1926919E2DC791B9ULL, 0x09304412FF466682ULL, 0xB944A3CF0214B4F2ULL, 0x05721B57A24DE702ULL, 0x5D09EAD54B4FEBBAULL}},
    RecordedHashes{'G', {0x6EE44E597C3A4E6EULL, 0x2CEEDBCE77E65F5BULL, 0xEF9857585ACDFD5CULL, 0x08BD0509CD172673ULL, 0xDBBBF1A3F80220C3ULL, 0x330E81182E12413BULL, 0x671694BAC869EC53ULL}},
    RecordedHashes{'H', {0xB11C4F4567F4EE04ULL, 0x8A72A7FAB3CBEEBCULL, 0x4605D2707C8465ADULL, 0x89638362303BD964ULL, 0x5638AC2F7F931405ULL, 0x0787DA259A7635F0ULL}},
    RecordedHashes{'I', {0xF9E2A358C8DD92F1ULL, 0xF04A1F6CE18BF68AULL, 0xF04A1F6CE18BF68AULL, 0xAF940EA7A0B72DA3ULL, 0x7B6E3C5C2AB8BD7EULL, 0x8F05EF21BFC477C8ULL}},
    RecordedHashes{'J', {0x09B47F741C9825A7ULL, 0x3CDF93837C3CE945ULL, 0x6CF4ABF88A0513EAULL, 0x8B7593D78E3624E2ULL, 0x5F0024205F5F83F9ULL, 0x1CEA15317EDA9A5FULL}},
};
// clang-format on

// FNV-1a over the frame's size, palette-index pixels and palette.
class FrameHash {
public:
    void add(std::span<const std::uint8_t> bytes) {
        for (const std::uint8_t byte : bytes) value_ = (value_ ^ byte) * 0x100000001B3ULL;
    }
    void addNumber(int number) {
        const auto bits = static_cast<std::uint32_t>(number);
        add(std::array<std::uint8_t, 4>{static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                                        static_cast<std::uint8_t>(bits >> 16),
                                        static_cast<std::uint8_t>(bits >> 24)});
    }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 0xCBF29CE484222325ULL;
};

std::uint64_t hashOf(const Frame& frame) {
    FrameHash hash;
    hash.addNumber(frame.width);
    hash.addNumber(frame.height);
    hash.add({frame.indices, static_cast<std::size_t>(frame.width) * frame.height});
    for (const Rgb6& entry : *frame.palette)
        hash.add(std::array<std::uint8_t, 3>{entry.red, entry.green, entry.blue});
    return hash.value();
}

std::vector<std::uint64_t> hashesOfRun(SaverFunction saver) {
    Program program = shippedProgram();
    TestMachine t(std::filesystem::temp_directory_path(), startSecondsSinceMidnight);
    std::vector<std::uint64_t> hashes;
    t.frontEnd.typeAt(seconds(keyMoment), " ");
    t.frontEnd.onFrame = [&hashes](Machine&, const Frame& frame) {
        if (hashes.size() < hashedMoments.size() &&
            frame.virtualTime >= seconds(hashedMoments[hashes.size()]))
            hashes.push_back(hashOf(frame));
    };
    t.frontEnd.stopAt(seconds(hashedMoments.back()));
    t.run([&](Machine& machine) {
        machine.selectMode(ScreenMode::Mode12); // as the main menu leaves the screen
        saver(machine, program);
    });
    return hashes;
}

std::string recordLine(char letter, const std::vector<std::uint64_t>& hashes) {
    std::string line = std::string("RecordedHashes{'") + letter + "', {";
    for (std::size_t i = 0; i < hashes.size(); ++i) {
        char hex[32];
        std::snprintf(hex, sizeof hex, "%s0x%016llXULL", i ? ", " : "",
                      static_cast<unsigned long long>(hashes[i]));
        line += hex;
    }
    return line + "}},";
}

const RecordedHashes* recordedFor(char letter) {
    for (const auto& recorded : recordedHashes)
        if (recorded.letter == letter) return &recorded;
    return nullptr;
}

TEST(FrameHashTest, EveryBuiltSaverDrawsTheRecordedFrames) {
    for (const SaverEntry& saver : saverTable()) {
        if (!saver.run) continue;
        SCOPED_TRACE(saver.name);
        const auto hashes = hashesOfRun(saver.run);
        const RecordedHashes* recorded = recordedFor(saver.letter);
        if (!recorded) {
            ADD_FAILURE() << "no hashes recorded for this saver; record:\n    "
                          << recordLine(saver.letter, hashes);
            continue;
        }
        EXPECT_EQ(hashes, recorded->hashes)
            << "the frames changed; if on purpose, record:\n    " << recordLine(saver.letter, hashes);
    }
}

Frame mode13Frame(const std::uint8_t* pixels, const std::array<Rgb6, 256>& palette, int width, int height) {
    Frame frame;
    frame.mode = ScreenMode::Mode13;
    frame.width = width;
    frame.height = height;
    frame.indices = pixels;
    frame.palette = &palette;
    return frame;
}

TEST(FrameHashTest, TheHashSeesOnePixelAndOnePaletteEntry) {
    std::vector<std::uint8_t> pixels(320 * 200, 0);
    std::array<Rgb6, 256> palette{};
    const Frame frame = mode13Frame(pixels.data(), palette, 320, 200);
    const std::uint64_t blank = hashOf(frame);
    pixels[320 * 199 + 319] = 1;
    const std::uint64_t onePixel = hashOf(frame);
    palette[255].blue = 1;
    EXPECT_NE(blank, onePixel);
    EXPECT_NE(onePixel, hashOf(frame));
    EXPECT_NE(hashOf(frame), hashOf(mode13Frame(pixels.data(), palette, 200, 320)))
        << "the same bytes in another shape are another frame";
}

} // namespace
} // namespace drowsel
