#pragma once

#include "display/FrontEnd.h"

#include <cstdint>
#include <vector>

namespace drowsel {

// The PC speaker's output as samples: a square wave at the frequency in effect, silence at 0 Hz.
// Changes arrive in virtual-time order. The wave keeps its phase across changes so that a new tone
// starts without a click.
class SquareWave {
public:
    static constexpr int sampleRate = 44100;
    static constexpr std::int16_t amplitude = 8000;

    // Appends the samples up to `at` (still at the old frequency) and switches to the new one.
    void change(double frequencyHz, Nanoseconds at, std::vector<std::int16_t>& samples);
    // Appends the samples from the last rendered moment up to `until`.
    void renderUntil(Nanoseconds until, std::vector<std::int16_t>& samples);

private:
    double frequencyHz_ = 0;
    double phaseCycles_ = 0; // 0..1
    std::int64_t renderedSamples_ = 0;
};

} // namespace drowsel
