#pragma once

#include <cmath>
#include <string>

namespace drowsel {

// BASIC's two ways from a real to an integer: storing rounds to nearest with halves to even,
// the whole part (INT) rounds down.
inline long roundHalfEven(double value) { return static_cast<long>(std::nearbyint(value)); }
inline long wholePart(double value) { return static_cast<long>(std::floor(value)); }

// An integer as BASIC's STR$ turns it into text, for splicing into command strings: a leading blank
// when it is not negative ("TA" + numberText(30) is "TA 30").
inline std::string numberText(long value) {
    std::string text(value < 0 ? 0 : 1, ' ');
    text += std::to_string(value);
    return text;
}

} // namespace drowsel
