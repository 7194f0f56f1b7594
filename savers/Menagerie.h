#pragma once

#include <cstdint>
#include <functional>

namespace drowsel {

class Machine;
struct Program;

// Letter B: the thirteen scenes one per cycle on the 320 x 200 screen, each followed by palette
// flicker, now and then the space ship, and a screen wipe, until one of the driver's polls finds a key.
void runMenagerie(Machine& machine, Program& program);

// What the driver chose, cycle by cycle, for those who watch it run (all optional).
struct MenagerieTrace {
    std::function<void(int scene)> sceneBegins;                    // every cycle; 14 runs none
    std::function<void(std::int32_t requestedSet)> paletteShifted; // after each shift
    std::function<void()> shipFlies;
    std::function<void(int wipe)> wipeBegins; // every cycle; outside 1 to 10 runs none
};
void runMenagerie(Machine& machine, Program& program, const MenagerieTrace& trace);

} // namespace drowsel
