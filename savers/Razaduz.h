#pragma once

#include <functional>

namespace drowsel {

class Machine;
struct Program;

// Letter J: fans of lines from a random centre to points all round the border of the 320 x 200
// screen, clockwise from the top left, under a stepping colour and shifting palette sets, until a
// poll finds a key.
void runRazaduz(Machine& machine, Program& program);

// One line of a fan as the saver draws it.
struct FanLine {
    int side; // 1 top, 2 right, 3 bottom, 4 left
    int centreX;
    int centreY;
    int borderX;
    int borderY;
    int colour;
};

// What the saver does, for those who watch it run (all optional).
struct RazaduzTrace {
    std::function<void(const FanLine&)> lineDrawn;
    std::function<void()> shipFlies;
    std::function<void(int requestedSet)> paletteShifts;
};
void runRazaduz(Machine& machine, Program& program, const RazaduzTrace& trace);

} // namespace drowsel
