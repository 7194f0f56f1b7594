#pragma once

#include <cstdint>

namespace drowsel {

// A code page 437 bitmap font: 256 glyphs, 8 pixels wide, one byte a row, bit 7 the leftmost pixel.
struct Font {
    int height = 0;
    const std::uint8_t* glyphs = nullptr; // 256 * height bytes

    const std::uint8_t* glyph(unsigned char code) const { return glyphs + code * height; }
};

// The VGA fonts, made at build time from the console fonts.
const Font& font8x8();
const Font& font8x14();
const Font& font8x16();

} // namespace drowsel
