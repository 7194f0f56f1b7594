// Night Moon and Screen Message for 60 virtual seconds each at the shipped settings: how many virtual
// seconds pass per wall second, with no front-end beyond a stop at the end.
#include "core/Program.h"
#include "core/ShippedSettings.h"
#include "display/Machine.h"
#include "savers/NightMoon.h"
#include "savers/ScreenMessage.h"

#include <benchmark/benchmark.h>

namespace {

using namespace drowsel;

constexpr Nanoseconds runLength = 60'000'000'000;

class StopAfterAMinute : public FrontEnd {
public:
    void frameBoundary(Machine& machine, const Frame& frame) override {
        if (frame.virtualTime >= runLength) machine.requestEnd(exit_status::timeLimit);
    }
    void speakerChanged(double, Nanoseconds) override {}
};

void runForAMinute(benchmark::State& state, void (*saver)(Machine&, Program&)) {
    Program program;
    program.settings = shippedSettings();
    for (auto _ : state) {
        Machine machine(MachineOptions{10 * 3600, 1, "."});
        StopAfterAMinute frontEnd;
        machine.setFrontEnd(&frontEnd);
        machine.selectMode(ScreenMode::Mode12); // as the main menu leaves it
        try {
            saver(machine, program);
        } catch (const ProgramEnded&) {
        }
    }
    state.counters["virtual_s_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 60, benchmark::Counter::kIsRate);
}

void nightMoon(benchmark::State& state) { runForAMinute(state, runNightMoon); }
void screenMessage(benchmark::State& state) { runForAMinute(state, runScreenMessage); }
BENCHMARK(nightMoon)->Unit(benchmark::kMillisecond);
BENCHMARK(screenMessage)->Unit(benchmark::kMillisecond);

} // namespace
