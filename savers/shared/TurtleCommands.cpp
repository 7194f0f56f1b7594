#include "savers/shared/TurtleCommands.h"

#include "display/BasicMath.h"

namespace drowsel {

std::string colourCommand(long colour) { return "C" + numberText(colour); }

std::string turnCommand(long degrees) { return "TA=" + numberText(degrees); }

std::string returningRay(long length) { return "NR" + numberText(length); }

std::string triangleCommand(long downRight, long left, long upRight) {
    return "F" + numberText(downRight) + " L" + numberText(left) + " E" + numberText(upRight);
}

std::string rectangleCommand(long right, long down, long left, long up) {
    return "R" + numberText(right) + " D" + numberText(down) + " L" + numberText(left) + " U" +
           numberText(up);
}

} // namespace drowsel
