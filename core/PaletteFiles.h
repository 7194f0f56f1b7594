#pragma once

#include "core/PaletteSets.h"

namespace drowsel {

class Machine;

// Fills all six sets from D31_EVA1.PAL .. D31_EVA6.PAL (1028 bytes each: 257 little-endian 32-bit
// colour values); a missing file or one of another length gives a random set instead. Entry 0 of
// every set ends up black.
void loadPaletteSets(Machine& machine, PaletteSets& palettes);

// Fills entries 1..255 of `set` with colours whose components bounce between two random limits.
void makeRandomPaletteSet(Machine& machine, PaletteSet& set);

} // namespace drowsel
