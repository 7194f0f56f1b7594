#pragma once

// The working state that the Night Moon scene and its fly-bys share for one run.

#include <cstdint>

namespace drowsel {

class Machine;

struct Moon {
    std::int16_t x = 20;
    std::int16_t y = 30;
    std::int16_t radius = 11;
};

// Counts rounds up to an interval; whatever it paces is due when the two are equal.
struct RoundCount {
    std::int16_t counter = 0;
    std::int16_t interval = 0;
    bool due() const { return counter == interval; }
};

struct NightMoonState {
    std::int16_t buildingColour = 0;
    Moon moon;
    RoundCount moonMove;
    RoundCount fallingStar;
    RoundCount spaceShip;
    RoundCount airplane;
    // The round's place in threes (1, 2, 3, 1, ...): all the round number is used for, and it never
    // overflows however long the scene runs.
    int roundOfThree = 0;
};

// R(n): the whole part of random × n, from 0 to n − 1.
std::int16_t randomBelow(Machine& machine, int n);
// An interval from its setting, or R(spread) + least when the setting is 0.
std::int16_t rateOrRandom(std::int16_t rate, Machine& machine, int spread, int least);
// Draws the moon over whatever covers it.
void refreshMoon(Machine& machine, const Moon& moon);
// Erases the moon together with anything non-black touching it, then draws it afresh.
void redrawMoon(Machine& machine, const Moon& moon);

} // namespace drowsel
