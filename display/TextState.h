#pragma once

#include "display/Font.h"

#include <cstdint>
#include <vector>

namespace drowsel {

// One character cell of text mode: the CP437 code and its colours.
struct TextCell {
    std::uint8_t code = ' ';
    std::uint8_t foreground = 7;
    std::uint8_t background = 0;
};

// The text grid of the current mode and the print position, rows and columns from 1.
struct TextState {
    int rows = 25;
    int columns = 80;
    const Font* font = nullptr;
    int cellWidth = 9;
    int cellHeight = 16;
    int cursorRow = 1;
    int cursorColumn = 1;
    bool cursorHeld = false; // a character went into the last column; the line break is still owed
    int foreground = 7;
    int background = 0;
    bool cursorVisible = false; // shown while the program waits for a typed line
    std::vector<TextCell> cells; // text mode only: rows * columns
    bool cellsChanged = true;
};

} // namespace drowsel
