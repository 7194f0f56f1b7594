/*
 * Checks the writers for still pictures, animated recordings and speaker sound by writing real
 * files and decoding them again with libpng, giflib and a small WAV reader. The picture tests take
 * their frames from one synthetic screen. The GIF and WAV writers are fed in order of virtual time
 * and then finished, and only then is the file read. An empty string from a writer means success;
 * the failures tested here must name the file.
 */
#include "frontend/GifRecorder.h"
#include "frontend/PngWriter.h"
#include "frontend/WavWriter.h"
#include "tests/support/TestMachine.h"

#include <gif_lib.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sys/stat.h>

namespace drowsel {
namespace {

using testing::seconds;
using testing::TemporaryDirectory;

// A small screen whose every pixel and palette entry differs, so a swapped axis or entry shows.
struct TestScreen {
    // The frame points into this object's own index vector and palette, so the screen must outlive
    // each use of the frame and is not meant to be copied. Changing an index later shows through
    // the frame at once, which feedFrames() relies on.
    TestScreen(ScreenMode mode, int width, int height)
        : width(width), height(height), indices(width * height) {
        const int colours = mode == ScreenMode::Mode13 ? 256 : 16;
        // Adding the row number to the running count keeps the pattern from being a plain
        // sequence, so rows read at a wrong offset do not match.
        for (int i = 0; i < width * height; ++i)
            indices[i] = static_cast<std::uint8_t>((i * 7 + i / width) % colours);
        for (int i = 0; i < 256; ++i)
            palette[i] = Rgb6{static_cast<std::uint8_t>(i % 64), static_cast<std::uint8_t>((i * 3) % 64),
                              static_cast<std::uint8_t>(63 - i % 64)};
        frame.mode = mode;
        frame.width = width;
        frame.height = height;
        frame.indices = indices.data();
        frame.palette = &palette;
    }
    int width;
    int height;
    std::vector<std::uint8_t> indices;
    std::array<Rgb6, 256> palette{};
    Frame frame;
};

struct DecodedPng {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int colourType = 0;
    std::vector<png_color> palette;
    std::vector<std::uint8_t> indices;
};

// A file that cannot be opened or decoded gives an empty result, so the caller's comparisons fail
// instead of the reader stopping the test run.
DecodedPng readPng(const std::filesystem::path& path) {
    DecodedPng decoded;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return decoded;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here with a non-zero value. The block is then
    // skipped, and the clean-up below it still runs.
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        // The identity transform leaves the stored indices alone. Copying `width` bytes a row
        // below is right because the file is expected to have eight bits a pixel.
        png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
        decoded.width = png_get_image_width(png, info);
        decoded.height = png_get_image_height(png, info);
        decoded.colourType = png_get_color_type(png, info);
        png_colorp colours = nullptr;
        int count = 0;
        // libpng owns the colours, and the rows read below, so both are copied before the read
        // structure is destroyed.
        if (png_get_PLTE(png, info, &colours, &count)) decoded.palette.assign(colours, colours + count);
        png_bytepp rows = png_get_rows(png, info);
        for (png_uint_32 y = 0; y < decoded.height; ++y)
            decoded.indices.insert(decoded.indices.end(), rows[y], rows[y] + decoded.width);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return decoded;
}

TEST(MediaWriters, PngKeepsSizeIndicesAndThePaletteOnEightBits) {
    struct Case {
        ScreenMode mode;
        int width;
        int height;
        std::size_t paletteEntries;
    };
    // The odd sizes would show rows padded or rounded to an even width. The frame always carries
    // 256 palette entries, but a mode 12 picture may store only its 16.
    for (const auto& [mode, width, height, entries] :
         {Case{ScreenMode::Mode13, 7, 3, 256}, Case{ScreenMode::Mode12, 5, 9, 16}}) {
        TemporaryDirectory directory;
        TestScreen screen(mode, width, height);
        const auto path = directory.path / "shot.png";
        ASSERT_EQ(writeIndexedPng(screen.frame, path), "");

        const auto decoded = readPng(path);
        EXPECT_EQ(decoded.width, static_cast<png_uint_32>(width));
        EXPECT_EQ(decoded.height, static_cast<png_uint_32>(height));
        EXPECT_EQ(decoded.colourType, PNG_COLOR_TYPE_PALETTE);
        EXPECT_EQ(decoded.indices, screen.indices);
        ASSERT_EQ(decoded.palette.size(), entries);
        for (std::size_t i = 0; i < entries; ++i) {
            // The machine's palette has six bits a component and the file eight, so the expected
            // values go through the same scaling as the screen.
            EXPECT_EQ(decoded.palette[i].red, dacTo8Bit(screen.palette[i].red)) << i;
            EXPECT_EQ(decoded.palette[i].green, dacTo8Bit(screen.palette[i].green)) << i;
            EXPECT_EQ(decoded.palette[i].blue, dacTo8Bit(screen.palette[i].blue)) << i;
        }
        // 63 is full brightness and 0 none, not 252 and 0.
        EXPECT_EQ(decoded.palette[0].blue, 255);
        // Entry 0 of the test screen is 0, 0, 63, so it shows both ends of the scale.
        EXPECT_EQ(decoded.palette[0].red, 0);
    }
}

TEST(MediaWriters, PngIntoAMissingDirectoryIsAnErrorNamingTheFile) {
    TestScreen screen(ScreenMode::Mode13, 2, 2);
    // The parent directory does not exist, and the writer has to report that by its return value.
    const auto path = std::filesystem::path{"/nonexistent-drowsel-dir/shot.png"};
    const std::string error = writeIndexedPng(screen.frame, path);
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
}

struct DecodedGif {
    int width = 0;
    int height = 0;
    std::vector<int> delaysCentiseconds;
    std::vector<std::vector<std::uint8_t>> frames;
};

// As in readPng(), a failure leaves the result empty, and the tests notice it by the missing
// frames.
DecodedGif readGif(const std::filesystem::path& path) {
    DecodedGif decoded;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (!gif) return decoded;
    if (DGifSlurp(gif) == GIF_OK) {
        decoded.width = gif->SWidth;
        decoded.height = gif->SHeight;
        for (int i = 0; i < gif->ImageCount; ++i) {
            // The block starts zeroed, so a frame without timing data counts as a delay of 0,
            // which the minimum delay check in the span test rejects.
            GraphicsControlBlock control{};
            DGifSavedExtensionToGCB(gif, i, &control);
            decoded.delaysCentiseconds.push_back(control.DelayTime);
            // The pixels belong to giflib and are copied before the file is closed.
            const auto& image = gif->SavedImages[i];
            decoded.frames.emplace_back(image.RasterBits,
                                        image.RasterBits + image.ImageDesc.Width * image.ImageDesc.Height);
        }
    }
    DGifCloseFile(gif, &error);
    return decoded;
}

// Feeds 70 frames a second from 0 to `end`; the screen changes at the boundaries `changesAt` says.
void feedFrames(GifRecorder& recorder, TestScreen& screen, Nanoseconds end,
                const std::function<bool(int frameNumber)>& changesAt) {
    // Each boundary is computed from its number, so the rounding of 1/70 s does not add up; frame
    // 70 falls on exactly 1 s. A boundary at `end` itself is not fed.
    for (int n = 0; n * 1'000'000'000LL / 70 < end; ++n) {
        screen.frame.virtualTime = n * 1'000'000'000LL / 70;
        const bool changes = changesAt(n);
        // Only the top left pixel changes, and modulo 16 keeps it within the colours of mode 12.
        // The rectangle below covers that pixel, while a default one stands for no change.
        if (changes) screen.indices[0] = static_cast<std::uint8_t>(n % 16);
        screen.frame.dirty = changes ? DirtyRect{0, 0, 0, 0} : DirtyRect{};
        // Only the first frame announces a new screen size.
        screen.frame.geometryChanged = n == 0;
        recorder.frameBoundary(screen.frame);
    }
}

TEST(MediaWriters, GifAddsOnlyChangedFramesAndItsDelaysAddUpToTheSpan) {
    struct Case {
        const char* name;
        std::function<bool(int)> changesAt;
        std::size_t expectedFrames; // the picture at the start plus one per change inside the span
    };
    // The span is 1 s to 3 s: boundaries 70 to 209.
    const Case cases[] = {
        {"every third frame", [](int n) { return n % 3 == 0; }, 1 + 46},
        {"twice, then still", [](int n) { return n == 100 || n == 150; }, 3},
        {"never", [](int) { return false; }, 1},
    };
    for (const auto& [name, changesAt, expectedFrames] : cases) {
        TemporaryDirectory directory;
        const auto path = directory.path / "span.gif";
        GifRecorder recorder(path, seconds(1), seconds(3));
        ASSERT_EQ(recorder.error(), "");
        TestScreen screen(ScreenMode::Mode12, 16, 8);
        // Frames go on for a second on each side of the span, so the recorder has to leave out
        // those before 1 s and after 3 s.
        feedFrames(recorder, screen, seconds(4), changesAt);
        ASSERT_EQ(recorder.finish(seconds(4)), "") << name;

        const auto decoded = readGif(path);
        EXPECT_EQ(decoded.width, 16) << name;
        EXPECT_EQ(decoded.frames.size(), expectedFrames) << name;
        int total = 0;
        for (int delay : decoded.delaysCentiseconds) {
            // A change on every third frame comes 3/70 s, about 4.3 cs, after the last, so delays
            // have to be rounded to whole centiseconds without the errors adding up.
            EXPECT_GE(delay, 2) << name; // viewers stretch shorter delays to 10 cs
            total += delay;
        }
        EXPECT_NEAR(total, 200, 10) << name; // within 5% of the two seconds
    }
}

TEST(MediaWriters, GifShowsTheScreenAndItsFileModeFollowsTheUmask) {
    TemporaryDirectory directory;
    const auto path = directory.path / "mode.gif";
    // The mask is set to a known value, so that the expected mode does not depend on the user's
    // shell: 0666 without 022 is 0644. It applies to the whole process and is put back further
    // down.
    const mode_t previous = umask(022);
    {
        GifRecorder recorder(path, 0, seconds(1));
        TestScreen screen(ScreenMode::Mode13, 6, 4);
        feedFrames(recorder, screen, seconds(2), [](int) { return false; });
        ASSERT_EQ(recorder.finish(seconds(2)), "");
        const auto decoded = readGif(path);
        // Nothing changes during the span, so the whole second is one picture, and it must match
        // the screen index for index.
        ASSERT_EQ(decoded.frames.size(), 1u);
        EXPECT_EQ(decoded.frames[0], screen.indices);
    }
    umask(previous);
    // The keyword `struct` is needed because `stat` is also the name of the function called next.
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0644u);
}

TEST(MediaWriters, GifWhoseSpanIsNeverReachedIsReportedAndLeavesNoFile) {
    TemporaryDirectory directory;
    const auto path = directory.path / "late.gif";
    {
        GifRecorder recorder(path, seconds(5), seconds(6));
        TestScreen screen(ScreenMode::Mode13, 2, 2);
        // Every frame changes, but the feed ends at 1 s, long before the span begins at 5 s, so
        // there is nothing to record.
        feedFrames(recorder, screen, seconds(1), [](int) { return true; });
        EXPECT_NE(recorder.finish(seconds(1)).find(path.string()), std::string::npos);
    }
    // This is checked after the recorder is destroyed, so neither finishing nor destruction may
    // leave a file behind.
    EXPECT_FALSE(std::filesystem::exists(path));
}

struct DecodedWav {
    std::uint16_t format = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t bitsPerSample = 0;
    std::vector<std::int16_t> samples;
};

// The fields are read at the fixed offsets of the plain 44-byte header, with the samples directly
// after it. A file with further chunks in between would be misread.
DecodedWav readWav(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    DecodedWav decoded;
    if (bytes.size() < 44) return decoded;
    // Values are put together low byte first, whatever the byte order of the host.
    const auto u16 = [&](std::size_t at) {
        return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
    };
    const auto u32 = [&](std::size_t at) { return static_cast<std::uint32_t>(u16(at) | u16(at + 2) << 16); };
    decoded.format = u16(20);
    decoded.channels = u16(22);
    decoded.sampleRate = u32(24);
    decoded.bitsPerSample = u16(34);
    const std::uint32_t dataBytes = u32(40);
    // The loop stops at the stated data size or at the end of the file, whichever comes first, and
    // drops an odd last byte.
    for (std::size_t at = 44; at + 1 < bytes.size() && at < 44 + dataBytes; at += 2)
        decoded.samples.push_back(static_cast<std::int16_t>(u16(at)));
    return decoded;
}

// The frequency of a stretch of samples, from the number of times the wave crosses zero upwards.
double measuredFrequency(const std::vector<std::int16_t>& samples, std::size_t first, std::size_t last) {
    // A wave crosses zero upwards once a period, so 440 crossings in 44100 samples mean 440 Hz.
    // Silence never goes below zero and counts as none.
    int rising = 0;
    for (std::size_t i = first + 1; i < last; ++i)
        if (samples[i - 1] < 0 && samples[i] >= 0) ++rising;
    return rising * 44100.0 / static_cast<double>(last - first);
}

TEST(MediaWriters, WavPlaysEachToneAtItsFrequencyAndSilenceAsZero) {
    TemporaryDirectory directory;
    const auto path = directory.path / "speaker.wav";
    WavWriter wav(path);
    ASSERT_EQ(wav.error(), "");
    // The timeline is silence to 0.1 s, 440 Hz to 1.1 s, silence to 1.5 s, 3000 Hz to 2.5 s and
    // silence to the end. The step to 0.6 s falls inside the first tone and must not disturb it.
    wav.speakerChanged(440, seconds(0.1));
    wav.advanceTo(seconds(0.6));
    wav.speakerChanged(0, seconds(1.1));
    wav.speakerChanged(3000, seconds(1.5));
    wav.speakerChanged(0, seconds(2.5));
    ASSERT_EQ(wav.finish(seconds(3)), "");

    const auto decoded = readWav(path);
    EXPECT_EQ(decoded.format, 1);
    EXPECT_EQ(decoded.channels, 1);
    EXPECT_EQ(decoded.sampleRate, 44100u);
    EXPECT_EQ(decoded.bitsPerSample, 16);
    // The file lasts until the moment given to finish(), not just to the last change: 3 s are
    // 132300 samples.
    ASSERT_EQ(decoded.samples.size(), 3u * 44100);
    const auto sample = [](double s) { return static_cast<std::size_t>(s * 44100); };
    // Each tone is measured over its full second, with one per cent allowed for periods cut at the
    // ends: 4.4 Hz here and 30 Hz below.
    EXPECT_NEAR(measuredFrequency(decoded.samples, sample(0.1), sample(1.1)), 440, 440 * 0.01);
    EXPECT_NEAR(measuredFrequency(decoded.samples, sample(1.5), sample(2.5)), 3000, 3000 * 0.01);
    // The first sample of each silent stretch is skipped, because sample() cuts off fractions and
    // the change may fall right on that sample.
    for (auto [from, to] : {std::pair{0.0, 0.1}, std::pair{1.1, 1.5}, std::pair{2.5, 3.0}})
        for (std::size_t i = sample(from) + 1; i < sample(to); ++i) ASSERT_EQ(decoded.samples[i], 0) << i;
}

} // namespace
} // namespace drowsel
