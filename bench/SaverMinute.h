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

// Runs `saver` for a minute from `startSeconds` after midnight, the screen in mode 12 as the main menu
// leaves it.
inline void runSaverForAMinute(benchmark::State& state, void (*saver)(Machine&, Program&),
                               const SettingsRecord& settings = shippedSettings(),
                               double startSeconds = 10 * 3600) {
    Program program;
    program.settings = settings;
    for (auto _ : state) {
        Machine machine(MachineOptions{startSeconds, 1, "."});
        StopAfterAMinute frontEnd;
        machine.setFrontEnd(&frontEnd);
        machine.selectMode(ScreenMode::Mode12);
        try {
            saver(machine, program);
        } catch (const ProgramEnded&) {
        }
    }
    state.counters["virtual_s_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 60, benchmark::Counter::kIsRate);
}

} // namespace drowsel::bench
