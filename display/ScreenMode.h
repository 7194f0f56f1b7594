#pragma once

#include <cstdint>

namespace drowsel {

// The screen modes the program uses, numbered as the BASIC SCREEN statement numbers them.
enum class ScreenMode : std::uint8_t {
    Text = 0,    // 80x25 (9x16 cells, 720x400) or 80x43 (8x8 cells, 640x350)
    Mode8 = 8,   // 640x200, 16 colours, 80x25 text
    Mode9 = 9,   // 640x350, 16 colours, 80x25 or 80x43 text
    Mode12 = 12, // 640x480, 16 colours, 80x30 text
    Mode13 = 13, // 320x200, 256 colours, 40x25 text
};

// One palette entry as the VGA DAC holds it: three 6-bit components.
struct Rgb6 {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Rgb6&, const Rgb6&) = default;
};

// A colour value as the program stores it: blue * 65536 + green * 256 + red, each 0..63.
using ColourValue = std::int32_t;

constexpr Rgb6 rgbFromColourValue(ColourValue value) {
    return Rgb6{static_cast<std::uint8_t>(value & 0x3F), static_cast<std::uint8_t>((value >> 8) & 0x3F),
                static_cast<std::uint8_t>((value >> 16) & 0x3F)};
}

constexpr ColourValue colourValueFromRgb(Rgb6 rgb) {
    return rgb.blue * 65536 + rgb.green * 256 + rgb.red;
}

// A 6-bit DAC component shown on 8 bits, so that 63 becomes 255 and 21 becomes 85.
constexpr std::uint8_t dacTo8Bit(std::uint8_t value6) {
    return static_cast<std::uint8_t>((value6 << 2) | (value6 >> 4));
}

} // namespace drowsel
