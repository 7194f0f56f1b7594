#pragma once

// Small steps that several savers of the 320 x 200 screen share.

#include "core/PaletteSets.h"

#include <array>
#include <cstdint>

namespace drowsel {

class Machine;

// A poll of the keyboard; a pending key is used up by it.
bool keyPressed(Machine& machine);

// The running colour of a pattern: `step` more while it is below `limit`, otherwise back to 1.
int advancedColour(int colour, int step, int limit);

struct ScreenPoint {
    int x = 0;
    int y = 0;
};

// A point and its mirror images across the middle of the 320 x 200 screen, in the order the savers
// draw them: itself, mirrored left-right, mirrored top-bottom, and both.
std::array<ScreenPoint, 4> mirroredCopies(int x, int y);

// One jump to a palette set drawn at random (1 to 6, each equally likely) through palette rotation;
// the drawn number stays in `requestedSet`.
void shiftToRandomSet(Machine& machine, const PaletteSets& palettes, std::int32_t& requestedSet,
                      std::int32_t& currentSet);

} // namespace drowsel
