#pragma once

#include <cstdint>
#include <functional>

namespace drowsel {

class Machine;
struct Program;

// Letter H: one of twenty patterns of squares, lines and boxes after another on the 320 x 200
// screen, with palette jumps after each and now and then a screen wipe, until a poll finds a key.
void runSquares(Machine& machine, Program& program);

// What the saver chose, for those who watch it run (all optional).
struct SquaresTrace {
    std::function<void(int pattern)> patternBegins;
    std::function<void(int wipe)> wipeBegins; // numbered as the saver's own choice, 1 to 5
};
void runSquares(Machine& machine, Program& program, const SquaresTrace& trace);

// Draws pattern `pattern` (1 to 20; any other draws nothing) in the running colour, which it
// advances. Returns true when a poll inside the pattern found a key, which ends the saver.
bool drawSquaresPattern(Machine& machine, Program& program, int pattern, int& colour);

// One of the saver's palette jumps: always to a set other than the current one, which it becomes.
void shiftToDifferentSet(Machine& machine, const Program& program, std::int32_t& requestedSet,
                         std::int32_t& currentSet);

} // namespace drowsel
