#pragma once

#include "savers/NightMoonState.h"

namespace drowsel {

class Machine;
struct Program;

// The night city: stars, the climbing moon, lit windows, warning lights and the fly-bys, until a key.
void runNightMoon(Machine& machine, Program& program);

// The radius the moon takes as it leaves its row: the lower it stands, the larger it looks.
std::int16_t radiusLeavingRow(const Moon& moon);
// The moon one move along its path, two columns right and one row down; after (618, 329) it starts
// over at (20, 30) with its first radius.
Moon movedMoon(Moon moon);

} // namespace drowsel
