// Time Display for 60 virtual seconds across a change of minute, with no front-end beyond a stop at
// the end: how many virtual seconds pass per wall second while the saver polls the keyboard and the
// clock without pause.
#include "core/Program.h"
#include "core/ShippedSettings.h"
#include "display/Machine.h"
#include "savers/TimeDisplay.h"

#include <benchmark/benchmark.h>

namespace {

using namespace drowsel;

constexpr Nanoseconds runLength = 60'000'000'000;

class StopAtTheEnd : public FrontEnd {
public:
    void frameBoundary(Machine& machine, const Frame& frame) override {
        if (frame.virtualTime >= runLength) machine.requestEnd(exit_status::timeLimit);
    }
    void speakerChanged(double, Nanoseconds) override {}
};

void runClockForAMinute(benchmark::State& state, std::int16_t style, std::int16_t size) {
    Program program;
    program.settings = shippedSettings();
    program.settings.clockStyle = style;
    program.settings.clockSize = size;
    for (auto _ : state) {
        Machine machine(MachineOptions{10 * 3600 + 30, 1, "."});
        StopAtTheEnd frontEnd;
        machine.setFrontEnd(&frontEnd);
        try {
            runTimeDisplay(machine, program);
        } catch (const ProgramEnded&) {
        }
    }
    state.counters["virtual_s_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 60, benchmark::Counter::kIsRate);
}

void analogLarge(benchmark::State& state) { runClockForAMinute(state, 1, 2); }
void digitalSmall(benchmark::State& state) { runClockForAMinute(state, 2, 1); }
void digitalLarge(benchmark::State& state) { runClockForAMinute(state, 2, 2); }
BENCHMARK(analogLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(digitalSmall)->Unit(benchmark::kMillisecond);
BENCHMARK(digitalLarge)->Unit(benchmark::kMillisecond);

} // namespace
