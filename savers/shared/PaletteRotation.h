#pragma once

#include "core/PaletteSets.h"

#include <cstdint>

namespace drowsel {

class Machine;

// Switches the screen to the requested palette set, or to the one after it when the requested set is
// already in use, and records which set is now current. A request outside 1..6 applies set 6 and
// leaves `current` alone.
void rotatePalette(Machine& machine, const PaletteSets& palettes, const std::int32_t& requested,
                   std::int32_t& current);

} // namespace drowsel
