#pragma once

#include <cmath>

namespace drowsel {

// BASIC's two ways from a real to an integer: storing rounds to nearest with halves to even,
// the whole part (INT) rounds down.
inline long roundHalfEven(double value) { return static_cast<long>(std::nearbyint(value)); }
inline long wholePart(double value) { return static_cast<long>(std::floor(value)); }

} // namespace drowsel
