// The whole program as a user starts it: files in its directory, keys typed, what it prints, what it
// leaves on disk, the sound it makes.

#include "core/ShippedSettings.h"
#include "tests/support/ProcessRun.h"
#include "tests/support/ShippedFiles.h"
#include "tests/support/TestMachine.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>

namespace drowsel::testing {
namespace {

// Replaces any DZ31.CFG already there, so call it after installShippedFiles, which would otherwise
// supply the settings. Binary mode keeps the encoded bytes free of newline translation.
void writeSettings(const std::filesystem::path& directory, const SettingsRecord& settings) {
    const auto bytes = encodeSettings(settings);
    std::ofstream out(directory / "DZ31.CFG", std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Puts the arguments shared by these runs first and the test's own after them. The fixed start
// time keeps the clock from varying between runs.
std::vector<std::string> headless(const std::filesystem::path& directory, std::vector<std::string> more) {
    std::vector<std::string> arguments{"--headless", "--dir", directory.string(), "--start-time", "10:00:00"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

TEST(ProgramProcess, WrongLengthConfigurationPrintsTheWarningAndLeavesTheFile) {
    TemporaryDirectory directory;
    installShippedFiles(directory.path);
    const std::string damaged(234, 'x');
    std::ofstream(directory.path / "DZ31.CFG", std::ios::binary) << damaged;
    const auto result = runDrowselProcess(headless(directory.path, {"--until", "5"}));
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.out.find("Drowsel's Configuration file has been tampered with. The program"), std::string::npos)
        << result.out;
    // The refused file must survive byte for byte, unlike the empty one in the next test, which is
    // removed.
    EXPECT_EQ(readWholeFile(directory.path / "DZ31.CFG"), damaged);
}

TEST(ProgramProcess, EmptyConfigurationIsDeletedWithTheMissingFileWarning) {
    TemporaryDirectory directory;
    installShippedFiles(directory.path);
    // Opening for output truncates the installed file to zero bytes, so it exists but holds
    // nothing.
    std::ofstream(directory.path / "DZ31.CFG").close();
    const auto result = runDrowselProcess(headless(directory.path, {"--until", "5"}));
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.out.find("'DZ31.CFG' in the same directory with DZ31.EXE for the"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(directory.path / "DZ31.CFG"));
}

TEST(ProgramProcess, EnterAtTheMenuEndsWithAClearTextScreenAndSavesNothing) {
    TemporaryDirectory directory;
    installShippedFiles(directory.path);
    const std::string before = readWholeFile(directory.path / "DZ31.CFG");
    // The limit of 20 is only a backstop: status 0 shows that Enter at 2 seconds ended the
    // program.
    const auto result = runDrowselProcess(headless(directory.path, {"--keys", "2:{enter}", "--until", "20"}));
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(readWholeFile(directory.path / "DZ31.CFG"), before);
}

// Counts rising zero crossings of the 16-bit mono samples in [from, to) seconds.
double frequencyOf(const std::string& wav, double from, double to) {
    std::uint32_t rate = 0;
    // A plain WAV header is 44 bytes long and holds the sample rate at byte 24. Copying with
    // memcpy avoids a misaligned read.
    std::memcpy(&rate, wav.data() + 24, 4);
    const auto sample = [&](std::size_t i) {
        std::int16_t value = 0;
        std::memcpy(&value, wav.data() + 44 + 2 * i, 2);
        return value;
    };
    const auto first = static_cast<std::size_t>(from * rate), last = static_cast<std::size_t>(to * rate);
    int crossings = 0;
    // The bound also checks that the sample's second byte lies inside the file. A recording that
    // is too short therefore yields too few crossings and a low frequency, not a read past the
    // end.
    for (std::size_t i = first + 1; i < last && 44 + 2 * i + 1 < wav.size(); ++i)
        if (sample(i - 1) <= 0 && sample(i) > 0) ++crossings;
    // Over a window of 0.4 s, 3000 Hz gives 1200 crossings, and one crossing more or less shifts
    // the result by 2.5 Hz. That still fits the tightest tolerance below, 3 Hz at the 100 Hz tone.
    return crossings / (to - from);
}

TEST(ProgramProcess, WrongPasswordSoundsTheSirenSweep) {
    TemporaryDirectory directory;
    installShippedFiles(directory.path);
    SettingsRecord settings = shippedSettings();
    settings.passwordEnabled = 1;
    settings.sirenEnabled = 1;
    SettingsRecord::storeText(settings.password, "hunter");
    writeSettings(directory.path, settings);
    const auto wav = directory.path / "siren.wav";
    const auto result =
        runDrowselProcess(headless(directory.path, {"--keys", "1:nope{enter}", "--until", "7", "--wav", wav.string()}));
    EXPECT_EQ(result.status, 3);
    EXPECT_NE(result.out.find("WARNING!! Incorrect Pass Word - Access Terminated!"), std::string::npos);
    // The stored password must not leak into the printed text.
    EXPECT_EQ(result.out.find("hunter"), std::string::npos);
    const std::string samples = readWholeFile(wav);
    ASSERT_GT(samples.size(), 44u);
    // The sweep starts when Enter is read, a little after 1.2 s; each tone lasts 10 ticks (0.549 s).
    const double tone = 10 / 18.2065;
    const double start = 1.2;
    const std::vector<double> sweep{3000, 2500, 2000, 1500, 1000, 500, 250, 100};
    for (std::size_t i = 0; i < sweep.size(); ++i) {
        // Measures the inner 0.4 s of each tone. The first tone runs from 1.2 to about 1.749 s and
        // is sampled from about 1.275 to 1.675 s, which leaves some 0.07 s at either end for a
        // late start. The eighth tone ends near 5.6 s, before the limit of 7.
        const double middle = start + tone * (static_cast<double>(i) + 0.5);
        EXPECT_NEAR(frequencyOf(samples, middle - 0.2, middle + 0.2), sweep[i], sweep[i] * 0.03) << i;
    }
}

} // namespace
} // namespace drowsel::testing
