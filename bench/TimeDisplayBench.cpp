// Time Display for 60 virtual seconds across a change of minute: the saver polls the keyboard and the
// clock without pause.
#include "bench/SaverMinute.h"
#include "savers/TimeDisplay.h"

namespace {

using namespace drowsel;

void runClockForAMinute(benchmark::State& state, std::int16_t style, std::int16_t size) {
    SettingsRecord settings = shippedSettings();
    settings.clockStyle = style;
    settings.clockSize = size;
    bench::runSaverForAMinute(state, runTimeDisplay, settings, 10 * 3600 + 30);
}

void analogLarge(benchmark::State& state) { runClockForAMinute(state, 1, 2); }
void digitalSmall(benchmark::State& state) { runClockForAMinute(state, 2, 1); }
void digitalLarge(benchmark::State& state) { runClockForAMinute(state, 2, 2); }
BENCHMARK(analogLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(digitalSmall)->Unit(benchmark::kMillisecond);
BENCHMARK(digitalLarge)->Unit(benchmark::kMillisecond);

} // namespace
