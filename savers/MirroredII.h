#pragma once

#include "savers/shared/SaverSteps.h"

#include <cstdint>
#include <functional>

namespace drowsel {

class Machine;
struct Program;
struct SettingsRecord;

// Letter A: string-art figures of lines or boxes whose ends walk away from four mirrored copies of
// a start and an end point on the 320 x 200 screen, cleared every few figures, until a poll finds
// a key.
void runMirroredII(Machine& machine, Program& program);

// What the saver does, for those who watch it run (all optional).
struct MirroredTrace {
    std::function<void(ScreenPoint start, ScreenPoint end)> figureBegins;
    std::function<void(int choice)> screenCleared; // 1 to 4 the four wipes, 5 or 6 a plain clear
};
void runMirroredII(Machine& machine, Program& program, const MirroredTrace& trace);

// The passes of one figure from `start` to `end`, points of the lower-right quarter whose steps
// are not both 0, with the settings' switches; the drawing colour carries on from figure to
// figure. Returns true when a poll found a key.
bool drawMirroredFigure(Machine& machine, const SettingsRecord& settings, ScreenPoint start, ScreenPoint end,
                        std::int16_t& colour);

} // namespace drowsel
