/*
 * Builds the command strings that turtle drawings are made from: each public function pairs
 * letters with numbers, and one shared helper joins the pairs in the order given.
 */
#include "savers/shared/TurtleCommands.h"

#include "display/BasicMath.h"

#include <initializer_list>
#include <string_view>
#include <utility>

namespace drowsel {
namespace {

// Each command letter followed by its number, in order: {"F", 10}, {" L", 20} gives "F 10 L 20".
std::string commandString(std::initializer_list<std::pair<std::string_view, long>> moves) {
    std::string commands;
    for (const auto& [letters, number] : moves) {
        commands += letters;
        commands += numberText(number);
    }
    return commands;
}

} // namespace

std::string colourCommand(long colour) { return commandString({{"C", colour}}); }

std::string turnCommand(long degrees) { return commandString({{"TA=", degrees}}); }

std::string returningRay(long length) { return commandString({{"NR", length}}); }

std::string triangleCommand(long downRight, long left, long upRight) {
    return commandString({{"F", downRight}, {" L", left}, {" E", upRight}});
}

std::string rectangleCommand(long right, long down, long left, long up) {
    // A negative side keeps its letter and brings its own minus in place of the blank:
    // rectangleCommand(-5, 3, -5, 3) gives "R-5 D 3 L-5 U 3".
    return commandString({{"R", right}, {" D", down}, {" L", left}, {" U", up}});
}

} // namespace drowsel
