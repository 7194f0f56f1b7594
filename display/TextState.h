#pragma once

#include "display/Font.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace drowsel {

// One character cell of text mode: the CP437 code and its colours.
struct TextCell {
    std::uint8_t code = ' ';
    std::uint8_t foreground = 7;
    std::uint8_t background = 0;
    friend bool operator==(const TextCell&, const TextCell&) = default;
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
    bool cursorVisible = false;  // shown while the program waits for a typed line
    std::vector<TextCell> cells; // text mode only: rows * columns
    bool cellsChanged = true;
    // Text mode: what the pixels show, so that rendering redraws only the cells that changed.
    std::vector<TextCell> shownCells;   // empty when the pixels show none of the cells
    std::optional<int> shownCursorCell; // the cell the cursor is drawn on

    int cellIndex(int row, int column) const { return (row - 1) * columns + column - 1; }

    // An empty cell in the current colours (text mode shows foregrounds 0..15 and backgrounds 0..7).
    TextCell blankCell() const {
        return TextCell{' ', static_cast<std::uint8_t>(foreground & 15),
                        static_cast<std::uint8_t>(background & 7)};
    }

    // The pixels were wiped: every cell has to be drawn again.
    void forgetShownCells() {
        shownCells.clear();
        shownCursorCell.reset();
        cellsChanged = true;
    }
};

} // namespace drowsel
