/*
 * Reads bounded numbers with std::from_chars, which ignores the locale and accepts no leading
 * blank or plus sign, and turns seconds into nanoseconds.
 */
#include "frontend/NumberText.h"

#include <charconv>
#include <cmath>

namespace drowsel {

std::optional<double> parseNumber(std::string_view text, double minimum, double maximum) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Comparing end with the text's end rejects trailing characters, as in 1.5x. NaN would pass
    // both range comparisons, so it needs the isfinite test.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value) ||
        value < minimum || value > maximum)
        return std::nullopt;
    return value;
}

std::optional<int> parseWholeNumber(std::string_view text, int minimum, int maximum) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value < minimum ||
        value > maximum)
        return std::nullopt;
    return value;
}

Nanoseconds virtualTimeOf(double seconds) { return std::llround(seconds * 1e9); }

} // namespace drowsel
