#pragma once

// The command strings of the turtle-graphics savers, built the moment they are drawn. Numbers go in
// as BASIC's STR$ prints them (a leading blank when not negative), which the command reader skips.

#include <string>

namespace drowsel {

std::string colourCommand(long colour); // "C" + colour
std::string turnCommand(long degrees);  // "TA=" + angle: every later move turns by it
std::string returningRay(long length);  // "NR" + length: a ray to the right and back

// A triangle from the pen: down-right by `downRight`, left by `left`, then up-right by `upRight`;
// with left = 2 x downRight and upRight = downRight it closes where it began.
std::string triangleCommand(long downRight, long left, long upRight);

// The sides of such a closing triangle, which the rosettes grow or shrink as they turn.
struct TriangleSides {
    int downRight = 1;
    int left = 2;
    int upRight = 1;

    std::string command() const { return triangleCommand(downRight, left, upRight); }
    // A negative step shrinks the triangle.
    void growBy(int step) {
        downRight += step;
        left += 2 * step;
        upRight += step;
    }
};

// A rectangle from the pen: right, down, left, then up; negative sides go the other way, so the
// figure turns inside out when they change sign.
std::string rectangleCommand(long right, long down, long left, long up);

} // namespace drowsel
