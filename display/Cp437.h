#pragma once

// Code page 437, the PC's character set, and the host's Unicode text.

#include <optional>
#include <string>
#include <string_view>

namespace drowsel {

// CP437 bytes as UTF-8, every byte shown as the glyph the PC draws for it (0x01 is a smiling face,
// 0xDB a full block); 0x00 stays U+0000.
std::string cp437ToUtf8(std::string_view cp437);

// The CP437 byte of a Unicode character: ASCII (controls included) is itself, the rest is looked up
// in the code page's glyphs; nullopt when the PC has no such character.
std::optional<unsigned char> cp437FromCodePoint(char32_t codePoint);

// Typed host text as CP437 bytes; nullopt when it is not valid UTF-8 or holds a character that
// CP437 lacks.
std::optional<std::string> cp437FromUtf8(std::string_view utf8);

} // namespace drowsel
