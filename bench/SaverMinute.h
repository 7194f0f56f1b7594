#pragma once

// A saver run for one minute of virtual time at the shipped settings, as a benchmark: how many
// virtual seconds pass per wall second, with no front-end beyond a stop at the end.

#include "core/Program.h"
#include "core/ShippedSettings.h"
#include "display/Machine.h"

#include <benchmark/benchmark.h>

namespace drowsel::bench {

inline constexpr Nanoseconds minuteOfVirtualTime = 60'000'000'000;

class StopAfterAMinute : public FrontEnd {
public:
    void frameBoundary(Machine& machine, const Frame& frame) override {
        if (frame.virtualTime >= minuteOfVirtualTime) machine.requestEnd(exit_status::timeLimit);
    }
    void speakerChanged(double, Nanoseconds) override {}
};

inline void runSaverForAMinute(benchmark::State& state, void (*saver)(Machine&, Program&)) {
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

} // namespace drowsel::bench
