// How much faster than real time the machine runs headless: 60 virtual seconds of a drawing-heavy
// loop (filled circles with paint, a delay of 1 between them), reported as virtual seconds per wall
// second.
#include "display/Machine.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace drowsel;

// Presents nothing, as the headless front-end does when it is neither recording nor shooting.
class DiscardingFrontEnd : public FrontEnd {
public:
    void frameBoundary(Machine&, const Frame&) override {}
    void speakerChanged(double, Nanoseconds) override {}
};

void filledCircles(Machine& machine, Nanoseconds until) {
    while (machine.now() < until) {
        const double x = machine.random() * 320, y = machine.random() * 200;
        const int colour = 1 + static_cast<int>(machine.random() * 255);
        machine.circle(x, y, 5 + machine.random() * 40, colour);
        machine.paint(x, y, colour, colour);
        machine.delayLoop(1);
    }
}

void HeadlessFilledCircles(benchmark::State& state, ScreenMode mode) {
    constexpr double virtualSeconds = 60;
    for (auto _ : state) {
        Machine machine;
        DiscardingFrontEnd frontEnd;
        machine.setFrontEnd(&frontEnd);
        machine.selectMode(mode);
        const auto start = std::chrono::steady_clock::now();
        filledCircles(machine, static_cast<Nanoseconds>(virtualSeconds * 1e9));
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(wall.count());
        state.counters["virtual_s_per_wall_s"] = virtualSeconds / wall.count();
    }
}

BENCHMARK_CAPTURE(HeadlessFilledCircles, mode13, ScreenMode::Mode13)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HeadlessFilledCircles, mode12, ScreenMode::Mode12)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace
