#pragma once

#include "display/BasicMath.h"

#include <algorithm>
#include <cstdint>

namespace drowsel {

// Coordinates far off the screen are held at this distance, so that pixel arithmetic stays inside
// 64-bit integers and a stray huge or non-finite coordinate can never overflow; the clipped picture
// differs only for lines whose ends lie millions of pixels away.
constexpr double farthestPixel = 1 << 24;

// A real coordinate as the pixel it lands on: rounded to nearest, halves to even.
inline int pixelCoordinate(double value) {
    // fmin/fmax turn a NaN into the far limit instead of passing it on.
    return static_cast<int>(roundHalfEven(std::fmax(-farthestPixel, std::fmin(value, farthestPixel))));
}

// Division rounding towards minus infinity (C++ rounds towards zero).
inline std::int64_t floorDivide(std::int64_t numerator, std::int64_t denominator) {
    std::int64_t quotient = numerator / denominator;
    if ((numerator % denominator != 0) && ((numerator < 0) != (denominator < 0))) --quotient;
    return quotient;
}

} // namespace drowsel
