#pragma once

#include <functional>

namespace drowsel {

class Machine;
struct Program;

// Letter F: rosettes of one right-angled triangle turned again and again round a random point on
// the 640 x 350 screen, wiped away every few figures, until a poll finds a key.
void runTrigonometryII(Machine& machine, Program& program);

// One figure as the saver chose it.
struct TrigFigure {
    int x;
    int y;
    int colour;
    int angleStep;
    long size;
};

// What the saver does, for those who watch it run (all optional).
struct TrigonometryTrace {
    std::function<void(const TrigFigure&)> figureBegins;
    std::function<void()> wipeBegins;
};
void runTrigonometryII(Machine& machine, Program& program, const TrigonometryTrace& trace);

} // namespace drowsel
