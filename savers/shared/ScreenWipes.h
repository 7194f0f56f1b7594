#pragma once

#include <cstdint>

namespace drowsel {

class Machine;
struct Program;

// The ten screen wipes, numbered as the savers choose them.
enum class Wipe {
    Smiley = 1,
    Fade = 2,
    LowerLeftFan = 3,
    VerticalCurtain = 4,
    ShrinkingBox = 5,
    CellErase = 6,
    VerticalBlind = 7,
    HorizontalCurtain = 8,
    UpperRightFan = 9,
    LineSweep = 10,
};

// Runs wipe number `wipe` (1..10; any other number does nothing), paced by menagerieDelay. The set
// numbers go to the Fade wipe's palette rotation.
void runWipe(Machine& machine, Program& program, int wipe, const std::int32_t& requestedSet,
             std::int32_t& currentSet);

} // namespace drowsel
