/*
 * Draws the menus' boxes and reads their keys through Machine. Text goes out through printAt,
 * which places the cursor first, in whatever colour is current. Only drawShadow sets a colour, and
 * it leaves that colour set, so callers choose theirs before drawBox and again after drawShadow.
 */
#include "menus/MenuScreen.h"

#include "display/BasicMath.h"
#include "display/BasicStrings.h"

namespace drowsel::menu_screen {
namespace {

// CP437 box-drawing characters.
constexpr char doubleDownRight = '\xC9', doubleHorizontal = '\xCD', doubleDownLeft = '\xBB';
constexpr char doubleVertical = '\xBA', doubleUpRight = '\xC8', doubleUpLeft = '\xBC';
constexpr char doubleVerticalSingleRight = '\xC7', doubleVerticalSingleLeft = '\xB6';
constexpr char singleHorizontal = '\xC4';
constexpr char shadeBlock = '\xB1';
constexpr int shadowColour = 8;

// The result is innerWidth + 2 characters long, the two sides included.
std::string lineOf(char left, char fill, int innerWidth, char right) {
    return left + std::string(static_cast<std::size_t>(innerWidth), fill) + right;
}

// The whole part of (draw * span + 1), drawn again until `accepted` likes it.
template <typename Accept> int drawColour(Machine& machine, int span, Accept accepted) {
    for (;;) {
        // With a span of 14, a draw of 0.5 gives 8, which the frame colour rejects, and 0.6 gives
        // 9, which it takes. Each rejection uses up another random number.
        const int colour = static_cast<int>(wholePart(machine.random() * span + 1));
        if (accepted(colour)) return colour;
    }
}

} // namespace

void printAt(Machine& machine, int row, int column, std::string_view text, LineEnd end) {
    machine.locate(row, column);
    machine.print(text, end);
}

void drawBox(Machine& machine, int top, int left, int innerWidth, int bottom) {
    printAt(machine, top, left, lineOf(doubleDownRight, doubleHorizontal, innerWidth, doubleDownLeft));
    for (int row = top + 1; row < bottom; ++row)
        printAt(machine, row, left, lineOf(doubleVertical, ' ', innerWidth, doubleVertical));
    printAt(machine, bottom, left, lineOf(doubleUpRight, doubleHorizontal, innerWidth, doubleUpLeft));
}

void drawDivider(Machine& machine, int row, int left, int innerWidth) {
    printAt(machine, row, left,
            lineOf(doubleVerticalSingleRight, singleHorizontal, innerWidth, doubleVerticalSingleLeft));
}

void drawShadow(Machine& machine, int top, int left, int innerWidth, int bottom) {
    machine.setTextColour(shadowColour);
    // The first column past the box: with left 8 and innerWidth 62 the right side is at 71 and the
    // shadow at 72.
    const int rightColumn = left + innerWidth + 2;
    for (int row = top + 1; row <= bottom; ++row)
        printAt(machine, row, rightColumn, std::string(1, shadeBlock));
    // Starts one column in and runs innerWidth + 2 cells, so in the same example it covers 9 to 72
    // and meets the shadow column at the corner.
    printAt(machine, bottom + 1, left + 1, std::string(static_cast<std::size_t>(innerWidth) + 2, shadeBlock));
}

int drawFrameColour(Machine& machine) {
    return drawColour(machine, 14, [](int colour) { return colour != 8 && colour <= 15; });
}

int drawTextColour(Machine& machine) {
    return drawColour(machine, 15, [](int colour) { return colour >= 9 && colour <= 15; });
}

std::string waitForKey(Machine& machine) {
    std::string key;
    while (key.empty()) key = machine.pollKey();
    // An extended key's scan code is no letter, even where its byte looks like one.
    return key.size() == 1 ? upperCased(key) : key;
}

} // namespace drowsel::menu_screen
