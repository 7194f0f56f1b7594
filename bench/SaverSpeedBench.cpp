// Every built saver of the main menu for a minute of virtual time at the shipped settings: how many
// virtual seconds pass per wall second headless. A saver joins as soon as the saver table lists it.
#include "bench/SaverMinute.h"
#include "frontend/CommandLine.h"
#include "savers/SaverTable.h"

namespace {

using namespace drowsel;

const bool registered = [] {
    for (const SaverEntry& saver : saverTable()) {
        if (!saver.run) continue;
        const std::string name = "saverSpeed/" + saverCommandName(saver.name);
        benchmark::RegisterBenchmark(
            name.c_str(),
            [run = saver.run](benchmark::State& state) { bench::runSaverForAMinute(state, run); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    return true;
}();

} // namespace
