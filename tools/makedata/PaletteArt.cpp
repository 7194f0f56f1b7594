/*
 * Builds a closed colour cycle by linear blending between neighbouring key colours, with the last
 * key leading back to the first.
 */
#include "tools/makedata/PaletteArt.h"

#include <cmath>
#include <vector>

namespace drowsel {
namespace {

const std::vector<std::vector<Rgb6>> keyColours{
    {{63, 8, 8}, {63, 56, 0}, {8, 63, 8}, {0, 56, 63}, {12, 12, 63}, {56, 0, 63}}, // rainbow
    {{40, 0, 0}, {63, 16, 0}, {63, 44, 0}, {63, 63, 32}, {63, 44, 0}, {63, 16, 0}}, // fire
    {{0, 8, 40}, {0, 24, 63}, {0, 56, 63}, {24, 63, 48}, {48, 63, 63}, {0, 40, 63}}, // ocean
    {{0, 28, 4}, {12, 56, 0}, {44, 63, 0}, {63, 48, 8}, {32, 63, 16}, {0, 44, 20}},  // spring
    {{32, 0, 40}, {63, 0, 40}, {63, 32, 0}, {63, 56, 24}, {63, 20, 36}, {44, 8, 63}}, // sunset
    {{40, 16, 63}, {8, 32, 63}, {8, 63, 63}, {60, 63, 63}, {63, 32, 56}, {52, 8, 52}}, // neon
};

// The bytes promote to int, so a falling channel works: 63 to 8 at t = 0.5 gives 35.5, rounded to
// 36.
std::uint8_t blend(std::uint8_t a, std::uint8_t b, double t) {
    return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
}

} // namespace

PaletteSet shippedPaletteSet(int number) {
    // A number outside 1 to 6 makes at() throw.
    const auto& keys = keyColours.at(static_cast<std::size_t>(number - 1));
    PaletteSet set{};
    for (int entry = 1; entry <= 256; ++entry) {
        // Entries 1 to 255 span the cycle, and 256 repeats entry 1. Entry 44 gives 43 * 6 / 255 =
        // 1.01, just past the second key.
        const double position = (entry - 1) % 255 * static_cast<double>(keys.size()) / 255.0;
        const auto from = static_cast<std::size_t>(position);
        const auto& a = keys[from];
        const auto& b = keys[(from + 1) % keys.size()];
        const double t = position - static_cast<double>(from);
        set[entry] = colourValueFromRgb(Rgb6{blend(a.red, b.red, t), blend(a.green, b.green, t), blend(a.blue, b.blue, t)});
    }
    return set;
}

} // namespace drowsel
