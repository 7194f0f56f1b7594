// The cost of turning one frame into the window's pixels at scale 2 (1280x960): palette lookup and
// nearest-neighbour scaling of every pixel, as after a palette change; of a small part that changed;
// and of a few pixels changed far apart (stars twinkling), found by comparing with what is shown.
#include "frontend/FrameScaler.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace drowsel;

constexpr int areaWidth = 1280;
constexpr int areaHeight = 960;

struct BenchScreen {
    BenchScreen(ScreenMode mode, int width, int height) : indices(static_cast<std::size_t>(width) * height) {
        for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<std::uint8_t>(i * 37 % 256);
        for (int i = 0; i < 256; ++i) palette[i] = Rgb6{static_cast<std::uint8_t>(i % 64), 10, 20};
        frame = Frame{mode, width, height, indices.data(), &palette, DirtyRect{0, 0, width - 1, height - 1},
                      true};
    }
    // Changes the pixel's index, and marks it changed.
    void changePixel(int x, int y) {
        ++indices[static_cast<std::size_t>(y) * frame.width + x];
        const DirtyRect pixel{x, y, x, y};
        if (frame.dirty.empty()) {
            frame.dirty = pixel;
            return;
        }
        frame.dirty = DirtyRect{std::min(frame.dirty.left, x), std::min(frame.dirty.top, y),
                                std::max(frame.dirty.right, x), std::max(frame.dirty.bottom, y)};
    }
    std::vector<std::uint8_t> indices;
    std::array<Rgb6, 256> palette{};
    Frame frame;
};

void wholeFrame(benchmark::State& state, ScreenMode mode, int width, int height) {
    BenchScreen screen(mode, width, height);
    FrameScaler scaler(areaWidth, areaHeight);
    for (auto _ : state) {
        benchmark::DoNotOptimize(scaler.update(screen.frame));
        benchmark::DoNotOptimize(scaler.pixels());
    }
    state.SetItemsProcessed(state.iterations() * scaler.width() * scaler.height());
}

// Each frame changes a 32x32 patch, as a saver's step draws, or 32 pixels far apart over the screen.
void changedPixels(benchmark::State& state, bool scattered) {
    BenchScreen screen(ScreenMode::Mode12, 640, 480);
    FrameScaler scaler(areaWidth, areaHeight);
    scaler.update(screen.frame);
    screen.frame.paletteChanged = false;
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        screen.frame.dirty = DirtyRect{};
        for (int i = 0; i < 32; ++i) {
            if (scattered)
                screen.changePixel((step * 7 + i * 197) % 640, (step * 3 + i * 151) % 480);
            else
                for (int x = 0; x < 32; ++x) screen.changePixel(100 + x, 50 + i);
        }
        ++step;
        state.ResumeTiming();
        benchmark::DoNotOptimize(scaler.update(screen.frame));
    }
}

BENCHMARK_CAPTURE(wholeFrame, mode13_320x200, ScreenMode::Mode13, 320, 200)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(wholeFrame, mode12_640x480, ScreenMode::Mode12, 640, 480)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(wholeFrame, text_720x400, ScreenMode::Text, 720, 400)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(changedPixels, patch32x32, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(changedPixels, scattered32, true)->Unit(benchmark::kMicrosecond);

} // namespace
