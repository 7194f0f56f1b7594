/*
 * Turns frequency changes into samples, using a running sample count and phase so successive calls
 * join seamlessly.
 */
#include "frontend/SquareWave.h"

#include <cmath>

namespace drowsel {

void SquareWave::change(double frequencyHz, Nanoseconds at, std::vector<std::int16_t>& samples) {
    renderUntil(at, samples);
    // Negative values and NaN fail the comparison and become silence.
    frequencyHz_ = frequencyHz > 0 ? frequencyHz : 0;
}

void SquareWave::renderUntil(Nanoseconds until, std::vector<std::int16_t>& samples) {
    // Whole seconds and the rest separately, so the product never overflows on long runs.
    const std::int64_t end =
        until / 1'000'000'000 * sampleRate + until % 1'000'000'000 * sampleRate / 1'000'000'000;
    // 1.5 s gives 44100 + 22050 = 66150; a moment already rendered adds nothing.
    if (end <= renderedSamples_) return;
    const double step = frequencyHz_ / sampleRate;
    samples.reserve(samples.size() + static_cast<std::size_t>(end - renderedSamples_));
    for (; renderedSamples_ < end; ++renderedSamples_) {
        if (frequencyHz_ == 0) {
            samples.push_back(0);
            continue;
        }
        samples.push_back(phaseCycles_ < 0.5 ? amplitude : static_cast<std::int16_t>(-amplitude));
        // At 441 Hz the step is 0.01, so about 50 high samples precede 50 low.
        phaseCycles_ += step;
        phaseCycles_ -= std::floor(phaseCycles_);
    }
}

} // namespace drowsel
