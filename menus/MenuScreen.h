#pragma once

// Pieces shared by the options menu and the settings menus: boxes with their shadows, the random
// frame and text colours, and the key wait.

#include "display/Machine.h"

#include <string>
#include <string_view>

namespace drowsel::menu_screen {

void printAt(Machine& machine, int row, int column, std::string_view text, LineEnd end = LineEnd::StayOnLine);

// A double-lined box whose top-left corner is at (top, left), `innerWidth` blanks wide, its bottom
// line on row `bottom`.
void drawBox(Machine& machine, int top, int left, int innerWidth, int bottom);
// A single line across the box on `row`, joined to its double sides.
void drawDivider(Machine& machine, int row, int left, int innerWidth);
// The box's shadow in colour 8: one column right of it and one row below, offset by one.
void drawShadow(Machine& machine, int top, int left, int innerWidth, int bottom);

// The box colour: 1 to 7 or 9 to 14, each equally likely.
int drawFrameColour(Machine& machine);
// The colour of the menu's lines: 9 to 15, each equally likely.
int drawTextColour(Machine& machine);

// Polls until a key comes; a single character is returned upper-cased, an extended key as it is.
std::string waitForKey(Machine& machine);

} // namespace drowsel::menu_screen
