// Spirals, Squares and Menagerie for a minute of virtual time each at the shipped settings.
#include "bench/SaverMinute.h"
#include "savers/Menagerie.h"
#include "savers/Spirals.h"
#include "savers/Squares.h"

namespace {

using drowsel::bench::runSaverForAMinute;

void spirals(benchmark::State& state) { runSaverForAMinute(state, drowsel::runSpirals); }
void squares(benchmark::State& state) { runSaverForAMinute(state, drowsel::runSquares); }
void menagerie(benchmark::State& state) { runSaverForAMinute(state, drowsel::runMenagerie); }
BENCHMARK(spirals)->Unit(benchmark::kMillisecond);
BENCHMARK(squares)->Unit(benchmark::kMillisecond);
BENCHMARK(menagerie)->Unit(benchmark::kMillisecond);

} // namespace
