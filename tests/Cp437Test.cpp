// Code page 437 to and from the host's UTF-8.
#include "display/Cp437.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace drowsel {
namespace {

// The length of 1 keeps code 0 as a real one-byte string. Codes above 127 may turn negative as
// char but keep their bits.
std::string byteString(int code) { return std::string(1, static_cast<char>(code)); }

TEST(Cp437, EveryByteRoundTripsThroughUtf8AsItsOwnCharacter) {
    std::set<std::string> seen;
    for (int code = 0; code < 256; ++code) {
        const std::string utf8 = cp437ToUtf8(byteString(code));
        // insert reports false for a string already in the set, so two bytes with the same
        // character fail here even if one of them converts back correctly.
        EXPECT_TRUE(seen.insert(utf8).second) << "two bytes share " << utf8;
        EXPECT_EQ(cp437FromUtf8(utf8), byteString(code)) << code;
    }
}

TEST(Cp437, GlyphsAreTheOnesThePcShows) {
    const std::pair<int, std::string> cases[] = {
        {0x41, "A"},      {0x01, "\u263A"}, {0x7F, "\u2302"}, {0x82, "\u00E9"}, {0x9B, "\u00A2"},
        {0xC9, "\u2554"}, {0xCD, "\u2550"}, {0xBB, "\u2557"}, {0xC4, "\u2500"}, {0xB3, "\u2502"},
        {0xDB, "\u2588"}, {0xB0, "\u2591"}, {0xE1, "\u00DF"}, {0xFF, "\u00A0"},
    };
    for (const auto& [code, utf8] : cases) EXPECT_EQ(cp437ToUtf8(byteString(code)), utf8) << code;
    // The space after \x82 also ends the escape, which would otherwise take in any hex digits that
    // followed.
    EXPECT_EQ(cp437ToUtf8("caf\x82 \xC9\xCD\xBB"), "caf\u00E9 \u2554\u2550\u2557");
}

TEST(Cp437, TypedTextBecomesCodePageBytes) {
    EXPECT_EQ(cp437FromCodePoint(U'\u00E9'), 0x82);
    EXPECT_EQ(cp437FromCodePoint(U'\r'), '\r') << "ASCII, controls included, is itself";
    EXPECT_EQ(cp437FromCodePoint(U'\u20AC'), std::nullopt) << "the euro sign is not on the code page";
    EXPECT_EQ(cp437FromUtf8("Caf\u00E9 \u00BD"), "Caf\x82 \xAB");

    // One bad sequence refuses the whole text, even with good characters around it. Both overlong
    // forms would decode to 0x29, a plain ")", if the length were not checked.
    const std::string refused[] = {
        "\xC3",         // cut short
        "\xC0\xA9",     // overlong
        "\xE0\x80\xA9", // overlong
        "\xED\xA0\x80", // a surrogate
        "\x80",         // a continuation byte alone
        "a\xC3(",       // a lead byte without its continuation
        "\u20AC",       // valid, but not on the code page
    };
    for (const auto& text : refused) EXPECT_EQ(cp437FromUtf8(text), std::nullopt) << text;
}

} // namespace
} // namespace drowsel
