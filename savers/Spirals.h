#pragma once

#include <cstdint>
#include <functional>

namespace drowsel {

class Machine;
struct Program;
struct SettingsRecord;

// Letter G: four turtle-graphics patterns in turn on the 320 x 200 screen, with palette jumps and
// circle wipes between them, until one of the saver's own polls finds a key.
void runSpirals(Machine& machine, Program& program);

// The rosette of triangles on the middle of the screen that shrinks until its sides are gone,
// paced by spiralsDelay; Menagerie shows it as one of its scenes. A key ends it.
void drawShrinkingRosette(Machine& machine, const SettingsRecord& settings);

// The four side lengths of one pass of the rectangle spiral.
struct RectangleSides {
    std::int16_t down = 0;
    std::int16_t up = 0;
    std::int16_t right = 0;
    std::int16_t left = 0;
    bool operator==(const RectangleSides&) const = default;
};

// The rectangle spiral in the spiral colour, which it carries on. `passBegins` (optional) hears
// the sides of every pass before it is drawn. Returns true when a key found inside it ends the
// saver; a key found by the poll that closes a pass ends only the spiral.
bool drawRectangleSpiral(Machine& machine, const SettingsRecord& settings, int& spiralColour,
                         const std::function<void(const RectangleSides&)>& passBegins = {});

} // namespace drowsel
