#pragma once

// The Night Moon scene's occasional visitors: a falling star, an airplane and a space ship. Each
// check does nothing until its counter has reached its interval; then it renews the interval and
// runs its fly-by to the end, without polling the keyboard.

#include "savers/NightMoonState.h"

namespace drowsel {

class Machine;
struct SettingsRecord;

void checkFallingStar(Machine& machine, NightMoonState& state);
void checkAirplane(Machine& machine, const SettingsRecord& settings, NightMoonState& state);
void checkSpaceShip(Machine& machine, const SettingsRecord& settings, NightMoonState& state);

struct FallingStar {
    std::int16_t length = 0;        // pixels, 1 to 175
    std::int16_t pausePerPixel = 0; // passes of the delay loop, 3 to 502
    std::int16_t slope = 0;         // columns it moves left per row, -3 to 3
    std::int16_t x = 0;             // where it starts
    std::int16_t y = 0;
};

// Its length, pause and slope; an odd length leans the streak left, an even one right.
FallingStar chooseFallingStarShape(Machine& machine);
// Its start in the upper sky, drawn again (with a new length) until it ends above row 300.
void placeFallingStar(Machine& machine, FallingStar& star);

} // namespace drowsel
