#include "frontend/SpeedSteps.h"

#include <algorithm>
#include <array>

namespace drowsel {
namespace {

constexpr std::array<double, 13> speedLadder{0.1, 0.2, 0.5, 1, 2, 5, 10, 20, 50, 100, 200, 500, 1000};

} // namespace

double nextSpeedStep(double current, SpeedChange change) {
    // A small tolerance, so that a factor the user typed as 0.2 counts as on the ladder.
    constexpr double tolerance = 1e-9;
    if (change == SpeedChange::Faster) {
        const auto step = std::upper_bound(speedLadder.begin(), speedLadder.end(), current + tolerance);
        return step == speedLadder.end() ? speedLadder.back() : *step;
    }
    const auto step = std::lower_bound(speedLadder.begin(), speedLadder.end(), current - tolerance);
    return step == speedLadder.begin() ? speedLadder.front() : *(step - 1);
}

} // namespace drowsel
