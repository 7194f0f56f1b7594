#pragma once

#include "core/PaletteSets.h"

namespace drowsel {

// The six colour sets the program ships: smooth cycles through a few key colours, so that stepping
// through the entries never jumps.
PaletteSet shippedPaletteSet(int number);

} // namespace drowsel
