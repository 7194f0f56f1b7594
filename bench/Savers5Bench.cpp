// Night Moon and Screen Message for 60 virtual seconds each at the shipped settings.
#include "bench/SaverMinute.h"
#include "savers/NightMoon.h"
#include "savers/ScreenMessage.h"

namespace {

using namespace drowsel;

void nightMoon(benchmark::State& state) { bench::runSaverForAMinute(state, runNightMoon); }
void screenMessage(benchmark::State& state) { bench::runSaverForAMinute(state, runScreenMessage); }
BENCHMARK(nightMoon)->Unit(benchmark::kMillisecond);
BENCHMARK(screenMessage)->Unit(benchmark::kMillisecond);

} // namespace
