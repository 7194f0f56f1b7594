// Pixels per second of the drawing services on modes 13 and 12, against a plain memset over the
// same bytes. Every primitive also spends virtual time; no front-end is attached.
#include "display/Machine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace drowsel;

struct BenchMachine {
    explicit BenchMachine(ScreenMode mode) { machine.selectMode(mode); }
    long screenPixels() const { return static_cast<long>(machine.width()) * machine.height(); }
    // How many pixels of `colour` a drawing leaves on a cleared screen.
    long pixelsDrawnBy(const std::function<void()>& draw, int colour) {
        machine.clearScreen();
        draw();
        long count = 0;
        for (int y = 0; y < machine.height(); ++y)
            for (int x = 0; x < machine.width(); ++x) count += machine.pointColour(x, y) == colour;
        return count;
    }
    Machine machine;
};

void filledBox(benchmark::State& state, ScreenMode mode) {
    BenchMachine screen(mode);
    Machine& machine = screen.machine;
    int colour = 0;
    for (auto _ : state)
        machine.line(0, 0, machine.width() - 1, machine.height() - 1, ++colour & 15, BoxStyle::FilledBox);
    state.SetItemsProcessed(state.iterations() * screen.screenPixels());
}

// A fan of lines from the top edge to the bottom edge, in every direction between.
void line(benchmark::State& state, ScreenMode mode) {
    BenchMachine screen(mode);
    Machine& machine = screen.machine;
    const int width = machine.width();
    const int height = machine.height();
    long pixelsPerFan = 0;
    for (int x = 0; x < width; x += 8) pixelsPerFan += std::max(std::abs(width - 1 - 2 * x), height - 1) + 1;
    for (auto _ : state)
        for (int x = 0; x < width; x += 8) machine.line(x, 0, width - 1 - x, height - 1, x & 15);
    state.SetItemsProcessed(state.iterations() * pixelsPerFan);
}

void circle(benchmark::State& state, ScreenMode mode) {
    BenchMachine screen(mode);
    Machine& machine = screen.machine;
    const double cx = machine.width() / 2.0, cy = machine.height() / 2.0, radius = machine.height() / 2.0 - 5;
    const long outline = screen.pixelsDrawnBy([&] { machine.circle(cx, cy, radius, 9); }, 9);
    for (auto _ : state) machine.circle(cx, cy, radius, 9);
    state.SetItemsProcessed(state.iterations() * outline);
}

// The whole screen repainted from its centre in alternating colours.
void paint(benchmark::State& state, ScreenMode mode) {
    BenchMachine screen(mode);
    Machine& machine = screen.machine;
    int colour = 1;
    for (auto _ : state) {
        colour = 3 - colour;
        machine.paint(machine.width() / 2, machine.height() / 2, colour, 5);
    }
    state.SetItemsProcessed(state.iterations() * screen.screenPixels());
}

// A square turned a little further each time, as the savers draw their rosettes. The pixels are
// read back from the virtual time spent: each move costs its fixed part plus its pixels.
void commandString(benchmark::State& state, ScreenMode mode) {
    BenchMachine screen(mode);
    Machine& machine = screen.machine;
    std::vector<std::string> squares;
    for (int angle = 0; angle < 360; angle += 5)
        squares.push_back("BM160,100 TA=" + std::to_string(angle) + "; R60 D60 L60 U60");
    const Nanoseconds start = machine.now();
    long moves = 0;
    for (auto _ : state) {
        for (const auto& square : squares) machine.draw(square);
        moves += 5 * static_cast<long>(squares.size());
    }
    const TimingTable& cost = machine.timing();
    const Nanoseconds pixelCost =
        mode == ScreenMode::Mode13 ? cost.linePixel256Colour : cost.linePixel16Colour;
    state.counters["moves/s"] = benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate);
    state.SetItemsProcessed((machine.now() - start - moves * cost.commandStringMove) / pixelCost);
}

void memsetScreen(benchmark::State& state, ScreenMode mode) {
    BenchMachine screen(mode);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(screen.screenPixels()));
    int colour = 0;
    for (auto _ : state) {
        std::memset(bytes.data(), ++colour & 15, bytes.size());
        benchmark::DoNotOptimize(bytes.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * screen.screenPixels());
}

BENCHMARK_CAPTURE(filledBox, mode13, ScreenMode::Mode13);
BENCHMARK_CAPTURE(filledBox, mode12, ScreenMode::Mode12);
BENCHMARK_CAPTURE(line, mode13, ScreenMode::Mode13);
BENCHMARK_CAPTURE(line, mode12, ScreenMode::Mode12);
BENCHMARK_CAPTURE(circle, mode13, ScreenMode::Mode13);
BENCHMARK_CAPTURE(circle, mode12, ScreenMode::Mode12);
BENCHMARK_CAPTURE(paint, mode13, ScreenMode::Mode13);
BENCHMARK_CAPTURE(paint, mode12, ScreenMode::Mode12);
BENCHMARK_CAPTURE(commandString, mode13, ScreenMode::Mode13);
BENCHMARK_CAPTURE(commandString, mode12, ScreenMode::Mode12);
BENCHMARK_CAPTURE(memsetScreen, mode13, ScreenMode::Mode13);
BENCHMARK_CAPTURE(memsetScreen, mode12, ScreenMode::Mode12);

} // namespace
