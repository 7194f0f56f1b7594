#pragma once

// One entry per fuzzed reader or parser: each takes any bytes, runs them through the program's own
// code on a fresh machine, and aborts when a promise of that code is broken. The libFuzzer targets in
// fuzz/ and the replay of the kept inputs in the test suite call the same functions.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace drowsel::fuzzing {

using Input = std::span<const std::uint8_t>;

// DZ31.PCX holds the input; the logo is drawn on a cleared mode 12 screen.
void readLogo(Input input);
// The first byte picks which of the six palette files exist and whether they are cut or padded to
// their right length; the rest is their content. Every set is then applied in modes 12 and 13.
void loadPalettes(Input input);
// The first byte says whether the rest is cut or padded to the record's length; the rest is DZ31.CFG.
// A record that loads is then shown by every settings menu (left with Enter) and by every built
// saver's first frames.
void loadSettingsAndShowThem(Input input);
// The first byte picks the screen mode; the rest is drawn as a command string, twice.
void drawCommandString(Input input);
// The first byte picks the screen and the cursor's row; the rest is typed, a 0 byte and the next one
// making an extended key, into prompted integer, text and masked line inputs in turn.
void typeIntoPrompts(Input input);
// The input is a --keys script.
void parseKeys(Input input);

struct FuzzEntry {
    std::string_view target; // the fuzzer's name, and its directory under fuzz/corpus/
    void (*run)(Input);
};

inline constexpr std::array<FuzzEntry, 6> fuzzEntries{{
    {"LogoReaderFuzzer", readLogo},
    {"PaletteFilesFuzzer", loadPalettes},
    {"SettingsFuzzer", loadSettingsAndShowThem},
    {"CommandStringFuzzer", drawCommandString},
    {"PromptedInputFuzzer", typeIntoPrompts},
    {"KeyScriptFuzzer", parseKeys},
}};

} // namespace drowsel::fuzzing
