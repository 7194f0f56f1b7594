#pragma once

#include <functional>

namespace drowsel {

class Machine;
struct Program;

// Letter D: four discs of one radius drift across the 320 x 200 screen in four legs of random
// length, leaving trails in colours that run through 1 to 255, until a poll finds a key.
void runCrazyCircles(Machine& machine, Program& program);

// One disc as the saver draws it.
struct CircleDisc {
    int circle; // 1 to 4
    int x;
    int y;
    int radius;
    int colour;
};

// What the saver does, for those who watch it run (all optional).
struct CrazyCirclesTrace {
    std::function<void(int leg)> legBegins; // 1 to 4
    std::function<void(const CircleDisc&)> discDrawn;
    std::function<void()> shipFlies;
};
void runCrazyCircles(Machine& machine, Program& program, const CrazyCirclesTrace& trace);

} // namespace drowsel
