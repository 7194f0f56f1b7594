#pragma once

namespace drowsel {

enum class SpeedChange { Slower, Faster };

// The next speed factor on the ladder 0.1, 0.2, 0.5, 1, 2, 5, ... 1000 from `current` (which need not
// be on it: from 3 the next faster is 5); at either end the end itself.
double nextSpeedStep(double current, SpeedChange change);

} // namespace drowsel
