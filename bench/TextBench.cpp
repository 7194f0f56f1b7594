// Characters per second printed on modes 12 and 13 (full lines, so the screen scrolls as it fills),
// and how long reading a whole graphics screen's text back takes. No front-end is attached.
#include "display/Machine.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace drowsel;

std::string sampleLine(int columns) {
    std::string line;
    for (int i = 0; i < columns; ++i) line += static_cast<char>(' ' + i % 95);
    return line;
}

void printLines(benchmark::State& state, ScreenMode mode) {
    Machine machine;
    machine.selectMode(mode);
    const std::string line = sampleLine(machine.textColumns());
    for (auto _ : state) machine.print(line);
    state.SetItemsProcessed(state.iterations() * static_cast<long>(line.size()));
    state.SetLabel("characters");
}

void printMode12(benchmark::State& state) { printLines(state, ScreenMode::Mode12); }
void printMode13(benchmark::State& state) { printLines(state, ScreenMode::Mode13); }
BENCHMARK(printMode12);
BENCHMARK(printMode13);

void readScreenTextMode12(benchmark::State& state) {
    Machine machine;
    machine.selectMode(ScreenMode::Mode12);
    const std::string line = sampleLine(machine.textColumns());
    for (int row = 0; row < machine.textRows(); ++row) machine.print(line, LineEnd::StayOnLine);
    for (auto _ : state) benchmark::DoNotOptimize(machine.screenText());
    state.SetItemsProcessed(state.iterations() * machine.textRows() * machine.textColumns());
    state.SetLabel("cells");
}
BENCHMARK(readScreenTextMode12)->Unit(benchmark::kMicrosecond);

} // namespace
