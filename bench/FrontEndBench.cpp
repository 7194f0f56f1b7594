// The cost of turning one frame into the window's pixels at scale 2 (1280x960): palette lookup and
// nearest-neighbour scaling of every pixel, as after a palette change, and of a small changed part.
#include "frontend/FrameScaler.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace drowsel;

struct BenchScreen {
    BenchScreen(ScreenMode mode, int width, int height) : indices(static_cast<std::size_t>(width) * height) {
        for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<std::uint8_t>(i * 37 % 256);
        for (int i = 0; i < 256; ++i) palette[i] = Rgb6{static_cast<std::uint8_t>(i % 64), 10, 20};
        frame = Frame{mode, width, height, indices.data(), &palette, DirtyRect{0, 0, width - 1, height - 1},
                      true};
    }
    std::vector<std::uint8_t> indices;
    std::array<Rgb6, 256> palette{};
    Frame frame;
};

void wholeFrame(benchmark::State& state, ScreenMode mode, int width, int height) {
    BenchScreen screen(mode, width, height);
    FrameScaler scaler(2);
    for (auto _ : state) {
        benchmark::DoNotOptimize(scaler.update(screen.frame));
        benchmark::DoNotOptimize(scaler.pixels());
    }
    state.SetItemsProcessed(state.iterations() * scaler.width() * scaler.height());
}

void changedPart(benchmark::State& state) {
    BenchScreen screen(ScreenMode::Mode13, 320, 200);
    FrameScaler scaler(2);
    scaler.update(screen.frame);
    screen.frame.paletteChanged = false;
    screen.frame.dirty = DirtyRect{100, 50, 131, 81}; // a 32x32 patch, as a saver's step draws
    for (auto _ : state) benchmark::DoNotOptimize(scaler.update(screen.frame));
}

BENCHMARK_CAPTURE(wholeFrame, mode13_320x200, ScreenMode::Mode13, 320, 200)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(wholeFrame, mode12_640x480, ScreenMode::Mode12, 640, 480)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(wholeFrame, text_720x400, ScreenMode::Text, 720, 400)->Unit(benchmark::kMicrosecond);
BENCHMARK(changedPart)->Unit(benchmark::kMicrosecond);

} // namespace
