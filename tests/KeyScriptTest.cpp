/*
 * Checks how a textual key script becomes a time-sorted list of key presses, and how a malformed
 * script is refused. The parser returns either the keys or an error: parsed() unwraps the result
 * for expectKeys(), which compares time and key pair by pair, while the malformed cases read the
 * error itself.
 */
#include "frontend/KeyScript.h"

#include "display/Keyboard.h"

#include <gtest/gtest.h>

namespace drowsel {
namespace {

constexpr Nanoseconds ms(long milliseconds) { return milliseconds * 1'000'000; }

// A parse error is recorded as a failure but does not end the test. The empty list returned then
// fails the size check in expectKeys(), unless no keys were expected.
std::vector<ScriptedKey> parsed(std::string_view script) {
    auto result = parseKeyScript(script);
    if (auto* error = std::get_if<KeyScriptError>(&result)) ADD_FAILURE() << script << ": " << error->message;
    auto* keys = std::get_if<std::vector<ScriptedKey>>(&result);
    return keys ? *keys : std::vector<ScriptedKey>{};
}

// The size assertion leaves only this function, so the caller goes on with its next script. It
// also keeps the loop from indexing past the shorter list.
void expectKeys(std::string_view script, const std::vector<ScriptedKey>& expected) {
    const auto keys = parsed(script);
    ASSERT_EQ(keys.size(), expected.size()) << script;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i].at, expected[i].at) << script << " key " << i;
        EXPECT_EQ(keys[i].key, expected[i].key) << script << " key " << i;
    }
}

TEST(KeyScript, TypesEachItemsKeysFortyMillisecondsApart) {
    expectKeys("1:dk", {{ms(1000), "d"}, {ms(1040), "k"}});
    expectKeys("20:{space*3}", {{ms(20000), " "}, {ms(20040), " "}, {ms(20080), " "}});
    expectKeys("0.5:a{enter}b", {{ms(500), "a"}, {ms(540), keys::enter}, {ms(580), "b"}});
}

TEST(KeyScript, NamesBecomeThePcKeys) {
    expectKeys("0:{esc}{bs}{tab}{space}",
               {{0, keys::escape}, {ms(40), keys::backspace}, {ms(80), keys::tab}, {ms(120), " "}});
    // The length 2 is needed: built from a plain C string, the key would end at its leading zero
    // byte and be empty.
    expectKeys(
        "0:{up}{pgdn}{del}",
        {{0, std::string{"\0H", 2}}, {ms(40), std::string{"\0Q", 2}}, {ms(80), std::string{"\0S", 2}}});
    expectKeys("0:{f1}{f10}{f11}{f12}", {{0, keys::extended(59)},
                                         {ms(40), keys::extended(68)},
                                         {ms(80), keys::extended(133)},
                                         {ms(120), keys::extended(134)}});
}

TEST(KeyScript, DoubledBraceIsALiteralBraceAndOtherCharactersAreLiteral) {
    // Only the first colon separates the time from the keys; the second is typed.
    expectKeys("2:{{}:", {{ms(2000), "{"}, {ms(2040), "}"}, {ms(2080), ":"}});
    // A typed é is its code page 437 byte.
    expectKeys("1:\xC3\xA9", {{ms(1000), "\x82"}});
}

TEST(KeyScript, ItemsMayComeInAnyOrderAndKeysAreSortedByTime) {
    expectKeys("  5:b   1:a\t", {{ms(1000), "a"}, {ms(5000), "b"}});
    // An empty script is valid and gives no keys, not an error.
    expectKeys("", {});
}

TEST(KeyScript, MalformedItemsAreNamedWithTheReason) {
    struct Case {
        std::string_view script;
        std::string_view item;
        std::string_view reason;
    };
    // Each item must be named exactly as written. In the first case the valid "1:a" precedes the
    // bad item, so the error has to name the second one.
    const Case cases[] = {
        {"1:a nocolon", "nocolon", "SECONDS:KEYS"},
        {"x:a", "x:a", "seconds"},
        {"-1:a", "-1:a", "seconds"},
        {"1:a 2:", "2:", "no keys"},
        {"3:{foo}", "3:{foo}", "unknown key name \"foo\""},
        {"3:{space", "3:{space", "without its \"}\""},
        {"3:{space*0}", "3:{space*0}", "whole number"},
        {"3:{space*x}", "3:{space*x}", "whole number"},
        {"3:{space*99999}", "3:{space*99999}", "whole number"},
        {"4:\xE2\x82\xAC", "4:\xE2\x82\xAC", "cannot type"}, // the euro sign is not in code page 437
    };
    for (const auto& [script, item, reason] : cases) {
        const auto result = parseKeyScript(script);
        const auto* error = std::get_if<KeyScriptError>(&result);
        ASSERT_NE(error, nullptr) << script;
        // The search includes the quotation marks, so a longer item that merely contains this one
        // does not match.
        EXPECT_NE(error->message.find("\"" + std::string{item} + "\""), std::string::npos) << error->message;
        EXPECT_NE(error->message.find(reason), std::string::npos) << error->message;
    }
}

} // namespace
} // namespace drowsel
