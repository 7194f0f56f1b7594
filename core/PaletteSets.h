#pragma once

#include "display/ScreenMode.h"

#include <array>

namespace drowsel {

class Machine;

// One colour set: entries 0..256 of colour values (entry 256 is kept but never applied).
using PaletteSet = std::array<ColourValue, 257>;

// The six sets, numbered 1 to 6 after D31_EVA1.PAL .. D31_EVA6.PAL.
struct PaletteSets {
    std::array<PaletteSet, 6> sets{};

    const PaletteSet& set(int number) const { return sets.at(static_cast<std::size_t>(number - 1)); }
    PaletteSet& set(int number) { return sets.at(static_cast<std::size_t>(number - 1)); }
};

// Loads entries 0..15 or 0..255 of set `number` (1..6) into the screen palette.
void applyPaletteSet(Machine& machine, const PaletteSets& palettes, int number);

} // namespace drowsel
