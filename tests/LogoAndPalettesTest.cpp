/*
 * Checks loading the six palette sets from files and drawing the logo picture, each against a test
 * machine working in its own temporary directory. The files are written first, then the code runs
 * on the machine, then palette sets, pixels or screen text are read back. Logo files come either
 * from the project's own encoder or, for unusual headers and runs, from a hand-built header with
 * raw run-length data behind it.
 */
#include "core/LogoPicture.h"
#include "core/PaletteFiles.h"
#include "tests/support/TestMachine.h"
#include "tools/makedata/PcxEncoder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace drowsel::testing {
namespace {

// The stream closes on return, so the file is complete before the machine opens it.
void writeFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes paletteFile(std::size_t length, std::uint8_t fill) { return Bytes(length, fill); }

// ---- Palette files ----

TEST(PaletteFiles, ExactFilesLoadAndOtherLengthsGiveRandomSets) {
    TemporaryDirectory directory;
    // 1028 bytes are 257 entries of four bytes. Only the lowest byte of each is filled, with the
    // entry number modulo 64: byte 20 holds 5, so entry 5 must read as 5.
    Bytes good(1028);
    for (std::size_t i = 0; i < good.size(); i += 4) good[i] = static_cast<std::uint8_t>(i / 4 % 64);
    good[0] = 7; // entry 0 is not black in the file
    writeFile(directory.path / "D31_EVA1.PAL", good);
    // One byte short and one byte long are both refused. Sets 4 to 6 have no file, so sets 2 to 6
    // must all be random.
    writeFile(directory.path / "D31_EVA2.PAL", paletteFile(1027, 1));
    writeFile(directory.path / "D31_EVA3.PAL", paletteFile(1029, 1));
    TestMachine t(directory.path);
    PaletteSets palettes;
    t.run([&](Machine& m) { loadPaletteSets(m, palettes); });
    EXPECT_EQ(palettes.set(1)[0], 0);
    EXPECT_EQ(palettes.set(1)[5], 5);
    EXPECT_EQ(palettes.set(1)[256], 256 % 64);
    for (int number = 2; number <= 6; ++number) {
        const auto& set = palettes.set(number);
        EXPECT_EQ(set[0], 0) << number;
        // 0x010101 is what an entry would hold if the file full of ones had been used.
        EXPECT_NE(set[1], 0x010101) << "set " << number << " came from a file of the wrong length";
        for (int entry = 1; entry <= 255; ++entry) {
            const Rgb6 rgb = rgbFromColourValue(set[entry]);
            for (int component : {rgb.red, rgb.green, rgb.blue}) {
                EXPECT_GE(component, 1);
                EXPECT_LE(component, 60);
            }
        }
    }
    // A refused file stays as it was, and looking for a missing one must not create it.
    EXPECT_EQ(std::filesystem::file_size(directory.path / "D31_EVA2.PAL"), 1027u);
    EXPECT_FALSE(std::filesystem::exists(directory.path / "D31_EVA4.PAL"));
}

TEST(PaletteFiles, RandomSetsDifferFromEachOther) {
    // With no palette files in the directory all six sets are random, and each of the 15 pairs is
    // compared.
    TemporaryDirectory directory;
    TestMachine t(directory.path);
    PaletteSets palettes;
    t.run([&](Machine& m) { loadPaletteSets(m, palettes); });
    for (int a = 1; a <= 6; ++a)
        for (int b = a + 1; b <= 6; ++b) EXPECT_NE(palettes.set(a), palettes.set(b)) << a << " and " << b;
}

// ---- Logo picture ----

struct PcxFixture {
    // The defaults describe a full mode 12 screen: 480 lines of 80 bytes a plane, which is 640
    // pixels. A test changes only the field it is about.
    int firstLine = 0;
    int lastLine = 479;
    int verticalResolution = 480;
    int bytesPerLine = 80;
    Bytes data;

    Bytes bytes() const {
        Bytes file(128, 0);
        // Header words are stored low byte first. Negative values keep their two's complement
        // bytes: -32768 becomes 0x00, 0x80.
        const auto word = [&](std::size_t at, int value) {
            file[at] = static_cast<std::uint8_t>(value & 0xFF);
            file[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
        };
        word(6, firstLine);
        word(10, lastLine);
        word(14, verticalResolution);
        word(66, bytesPerLine);
        // Sixteen colours of three bytes each, with values from 0 to 235.
        for (int i = 0; i < 48; ++i) file[16 + i] = static_cast<std::uint8_t>(i * 5);
        file.insert(file.end(), data.begin(), data.end());
        return file;
    }
};

struct LogoRun {
    // The directory must be declared before the machine, which is initialised from its path.
    TemporaryDirectory directory;
    TestMachine t{directory.path};

    // The screen is cleared before the logo is drawn, so a pixel the picture does not touch reads
    // as 0.
    void show(const Bytes& file) {
        writeFile(directory.path / logoFileName, file);
        t.run([](Machine& m) {
            m.selectMode(ScreenMode::Mode12);
            m.clearScreen();
            showLogo(m);
        });
    }
    int pixel(int x, int y) { return t.machine.pointColour(x, y); }
};

TEST(LogoPicture, EncodedPictureIsDrawnPixelForPixelWithItsColours) {
    std::vector<std::uint8_t> pixels(640 * 480);
    // Colour bands 7 pixels wide do not line up with the 8 pixels of a plane byte, so a shifted
    // bit or byte shows.
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) pixels[y * 640 + x] = static_cast<std::uint8_t>((x / 7 + y / 3) % 16);
    std::array<Rgb6, 16> colours{};
    for (int i = 0; i < 16; ++i) colours[i] = Rgb6{static_cast<std::uint8_t>(i * 4), 10, static_cast<std::uint8_t>(63 - i)};
    LogoRun run;
    run.show(encodePcx(pixels, 480, colours));
    // The column step of 11 is odd, so the samples reach every bit position within a byte.
    for (int y = 0; y < 480; y += 13)
        for (int x = 0; x < 640; x += 11) ASSERT_EQ(run.pixel(x, y), pixels[y * 640 + x]) << x << "," << y;
    for (int i = 0; i < 16; ++i) EXPECT_EQ(run.t.machine.paletteEntry(i), colours[i]);
}

TEST(LogoPicture, WrongVerticalResolutionSaysCorruptedAndKeepsThePalette) {
    PcxFixture fixture;
    fixture.verticalResolution = 479;
    fixture.data = Bytes(400, 0xFF);
    LogoRun run;
    run.show(fixture.bytes());
    EXPECT_EQ(screenLines(run.t.machine).at(0), "Logo File Corrupted - Unable to display it.");
    // Entry 1 is still the default blue. The header's own second colour is 15, 20, 25, so loading
    // it would show.
    EXPECT_EQ(run.t.machine.paletteEntry(1), (Rgb6{0, 0, 42}));
}

TEST(LogoPicture, MissingOrEmptyFileDrawsNothingAndLeavesNoEmptyFile) {
    LogoRun run;
    // An empty file does exist before the run; the check below therefore means that it has been
    // removed.
    run.show(Bytes{});
    EXPECT_FALSE(std::filesystem::exists(run.directory.path / logoFileName));
    EXPECT_EQ(run.pixel(0, 0), 0);
    EXPECT_EQ(run.t.machine.mode(), ScreenMode::Mode12);
}

TEST(LogoPicture, RunsCrossPlanesZeroRunsWriteNothingAndLineStaysInItsRow) {
    // One line of 2 bytes a plane: 16 pixels in row 2, and 8 decoded bytes for the four planes
    // together. In a run byte such as 0xC3 the low six bits are the count, here 3.
    PcxFixture fixture;
    fixture.firstLine = 2;
    fixture.lastLine = 2;
    fixture.bytesPerLine = 2;
    // Plane 1: 0x80, then a run of three 0x01 that crosses into plane 2 at its left edge. Plane 3: an
    // empty run (0xC0 0xFF), then 0x01 and 0x40. Plane 4: 0x40, then a run of two 0x03.
    fixture.data = {0x80, 0xC3, 0x01, 0xC0, 0xFF, 0x01, 0x40, 0x40, 0xC2, 0x03};
    LogoRun run;
    run.show(fixture.bytes());
    // Row 2, byte 0: planes 1..4 = 0x80, 0x01, 0x01, 0x40; byte 1: 0x01, 0x01, 0x40, 0x03 (the last run
    // is cut after one write at the end of the fourth plane).
    EXPECT_EQ(run.pixel(0, 2), 1);
    // Pixel 7 is the lowest bit of byte 0, which is set in planes 2 and 3, worth 2 and 4.
    EXPECT_EQ(run.pixel(7, 2), 2 | 4);
    EXPECT_EQ(run.pixel(15, 2), 1 | 2 | 8) << "planes 1 and 2 from the crossing run, plane 4 from the cut one";
    // Pixel 9 is bit 0x40 of byte 1, which only plane 3 has.
    EXPECT_EQ(run.pixel(9, 2), 4);
    EXPECT_EQ(run.pixel(16, 2), 0) << "nothing beyond two bytes a plane line";
    EXPECT_EQ(run.pixel(0, 3), 0);
}

TEST(LogoPicture, MalformedFilesNeverWriteOutsideTheScreen) {
    const std::vector<std::pair<const char*, PcxFixture>> cases = [] {
        std::vector<std::pair<const char*, PcxFixture>> list;
        PcxFixture base;
        // Each pair 0xFF 0xFF is one run of 63. With 80 bytes a plane a line takes 320 bytes, so
        // its sixth run, reaching 378, goes past the fourth plane.
        base.data = Bytes(5000, 0xFF); // runs of 63 bytes, over and over
        for (auto [name, first, last, bpl] : std::vector<std::tuple<const char*, int, int, int>>{
                 {"run past the fourth plane", 0, 479, 80},
                 {"lines above the screen", -32768, -1, 80},
                 {"lines below the screen", 470, 32767, 80},
                 {"no bytes a line", 0, 479, 0},
                 {"negative bytes a line", 0, 479, -5},
                 {"more than a row a line", 0, 479, 300},
             }) {
            PcxFixture fixture = base;
            fixture.firstLine = first;
            fixture.lastLine = last;
            fixture.bytesPerLine = bpl;
            list.emplace_back(name, fixture);
        }
        PcxFixture shortFile;
        // 0xC5 announces a run of five, but the file ends before the byte to repeat.
        shortFile.data = {0xC5};
        list.emplace_back("ends inside a run", shortFile);
        return list;
    }();
    // A case passes when the drawing returns and mode 12 is still in effect. Each gets a fresh
    // machine and directory.
    for (const auto& [name, fixture] : cases) {
        SCOPED_TRACE(name);
        LogoRun run;
        run.show(fixture.bytes());
        EXPECT_EQ(run.t.machine.mode(), ScreenMode::Mode12);
    }
}

TEST(LogoPicture, FileShorterThanItsHeaderCountsAsCorrupted) {
    LogoRun run;
    // The file ends inside the 128-byte header. Its word at offset 14 is present but reads 0x0A0A,
    // 2570 instead of 480.
    run.show(Bytes(20, 0x0A));
    EXPECT_EQ(screenLines(run.t.machine).at(0), "Logo File Corrupted - Unable to display it.");
}

} // namespace
} // namespace drowsel::testing
