#include "display/Machine.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace drowsel {
namespace {

// The pixels of one character cell.
struct CellArea {
    int left;
    int top;
    int width;
    int height;
};

CellArea cellAreaOf(const TextState& text, int row, int column) {
    return CellArea{(column - 1) * text.cellWidth, (row - 1) * text.cellHeight, text.cellWidth,
                    text.cellHeight};
}

void markCellDirty(Machine& machine, const CellArea& area) {
    machine.markDirty(area.left, area.top, area.left + area.width - 1, area.top + area.height - 1);
}

// How a cell is painted: a glyph in two colours, perhaps with the cursor's underline on it.
struct CellLook {
    const std::uint8_t* glyphRows;
    std::uint8_t foreground;
    std::uint8_t background;
    bool lineGraphics; // C0h..DFh: a 9-dot cell repeats the eighth column in the ninth
    bool withCursor;
};

bool isLineGraphics(unsigned char code) { return code >= 0xC0 && code <= 0xDF; }

// The VGA's default underline: scan lines 13 and 14 of a 16-line cell, in proportion elsewhere.
bool isCursorLine(int y, int cellHeight) { return y >= cellHeight * 13 / 16 && y <= cellHeight * 14 / 16; }

bool glyphPixelOn(std::uint8_t rowBits, int x, bool lineGraphics) {
    if (x < 8) return (rowBits >> (7 - x)) & 1;
    return lineGraphics && (rowBits & 1);
}

bool paintCell(const Canvas& canvas, const CellArea& area, const CellLook& look) {
    bool changed = false;
    for (int y = 0; y < area.height; ++y) {
        const bool underline = look.withCursor && isCursorLine(y, area.height);
        std::uint8_t* pixel = &canvas.at(area.left, area.top + y);
        for (int x = 0; x < area.width; ++x) {
            const std::uint8_t colour = underline || glyphPixelOn(look.glyphRows[y], x, look.lineGraphics)
                                            ? look.foreground
                                            : look.background;
            changed |= pixel[x] != colour;
            pixel[x] = colour;
        }
    }
    return changed;
}

// A cell's pixel rows as glyph bits (bit 7 the leftmost pixel): a pixel is on when it is not colour 0.
using GlyphBits = std::string;

GlyphBits glyphBitsOfCell(const std::uint8_t* pixels, int screenWidth, const CellArea& area) {
    GlyphBits bits(static_cast<std::size_t>(area.height), '\0');
    for (int y = 0; y < area.height; ++y) {
        const std::uint8_t* pixel = pixels + static_cast<std::size_t>(area.top + y) * screenWidth + area.left;
        unsigned rowBits = 0;
        for (int x = 0; x < 8; ++x) rowBits = (rowBits << 1) | (pixel[x] != 0 ? 1u : 0u);
        bits[static_cast<std::size_t>(y)] = static_cast<char>(rowBits);
    }
    return bits;
}

// Every bitmap of the font and the code it reads back as. Where codes share a bitmap the lowest
// printable one wins (so a blank cell reads as 32, not 0 or 255); the symbols of the control codes
// only where no printable code has their bitmap.
std::unordered_map<GlyphBits, char> codesByGlyph(const Font& font) {
    std::unordered_map<GlyphBits, char> codes;
    const auto add = [&](int code) {
        const auto* rows = reinterpret_cast<const char*>(font.glyph(static_cast<unsigned char>(code)));
        codes.emplace(GlyphBits(rows, static_cast<std::size_t>(font.height)), static_cast<char>(code));
    };
    for (int code = 32; code < 256; ++code) add(code);
    for (int code = 0; code < 32; ++code) add(code);
    return codes;
}

// A cell lit all over is picture (a sky, a filled shape), not text, though it equals the full block.
bool isSolid(const GlyphBits& bits) {
    return std::all_of(bits.begin(), bits.end(),
                       [](char row) { return static_cast<unsigned char>(row) == 0xFF; });
}

std::vector<std::string> rowsOfCells(const TextState& text) {
    std::vector<std::string> rows;
    for (int row = 0; row < text.rows; ++row) {
        const auto first = text.cells.begin() + row * text.columns;
        std::string line;
        std::transform(first, first + text.columns, std::back_inserter(line),
                       [](const TextCell& cell) { return static_cast<char>(cell.code); });
        rows.push_back(std::move(line));
    }
    return rows;
}

std::vector<std::string> rowsReadFromPixels(const TextState& text, const std::uint8_t* pixels,
                                            int screenWidth) {
    const auto codes = codesByGlyph(*text.font);
    std::vector<std::string> rows;
    for (int row = 1; row <= text.rows; ++row) {
        std::string line;
        for (int column = 1; column <= text.columns; ++column) {
            const auto bits = glyphBitsOfCell(pixels, screenWidth, cellAreaOf(text, row, column));
            const auto found = codes.find(bits);
            line += found == codes.end() || isSolid(bits) ? ' ' : found->second;
        }
        rows.push_back(std::move(line));
    }
    return rows;
}

} // namespace

std::vector<std::string> Machine::screenText() const {
    if (isGraphicsMode()) return rowsReadFromPixels(text_, pixels_.data(), width_);
    return rowsOfCells(text_);
}

void Machine::renderTextCells() {
    const auto cursorCell = text_.cursorVisible
                                ? std::optional<int>{text_.cellIndex(text_.cursorRow, text_.cursorColumn)}
                                : std::nullopt;
    if (!text_.cellsChanged && cursorCell == text_.shownCursorCell) return;
    const bool nothingShown = text_.shownCells.size() != text_.cells.size();
    for (int index = 0; index < static_cast<int>(text_.cells.size()); ++index) {
        const bool changed = nothingShown || text_.cells[index] != text_.shownCells[index];
        if (changed || index == cursorCell || index == text_.shownCursorCell)
            renderCell(index, index == cursorCell);
    }
    text_.shownCells = text_.cells;
    text_.shownCursorCell = cursorCell;
    text_.cellsChanged = false;
}

void Machine::renderCell(int index, bool withCursor) {
    const TextCell& cell = text_.cells[static_cast<std::size_t>(index)];
    const auto area = cellAreaOf(text_, index / text_.columns + 1, index % text_.columns + 1);
    paintCell(canvas(), area,
              CellLook{text_.font->glyph(cell.code), cell.foreground, cell.background,
                       isLineGraphics(cell.code), withCursor});
    markCellDirty(*this, area);
}

// BASIC stops with an error on a position off the grid; the program keeps running with the nearest cell.
void Machine::locate(int row, int column) {
    text_.cursorRow = std::clamp(row, 1, text_.rows);
    text_.cursorColumn = std::clamp(column, 1, text_.columns);
    text_.cursorHeld = false;
}

void Machine::setTextColour(int foreground, std::optional<int> background) {
    text_.foreground = foreground;
    if (background) text_.background = *background;
}

void Machine::print(std::string_view text, LineEnd end) {
    for (const char code : text) putCharacter(static_cast<unsigned char>(code));
    if (end == LineEnd::NewLine) newLine();
}

void Machine::printInteger(long value, LineEnd end) {
    print((value < 0 ? "" : " ") + std::to_string(value) + " ", end);
}

// A character in the last column holds the cursor there; the line break waits for the next
// character (or the end of the line), so that the last cell of the screen can be printed without
// scrolling.
void Machine::putCharacter(unsigned char code) {
    if (text_.cursorHeld) newLine();
    drawCharacter(text_.cursorRow, text_.cursorColumn, code);
    if (text_.cursorColumn == text_.columns) {
        text_.cursorHeld = true;
    } else {
        ++text_.cursorColumn;
    }
}

void Machine::drawCharacter(int row, int column, unsigned char code) {
    if (isGraphicsMode()) {
        const auto area = cellAreaOf(text_, row, column);
        if (paintCell(canvas(), area,
                      CellLook{text_.font->glyph(code), clampColour(text_.foreground), 0, false, false}))
            markCellDirty(*this, area);
        spend(timing_.characterGraphics);
        return;
    }
    TextCell cell = text_.blankCell();
    cell.code = code;
    text_.cells[static_cast<std::size_t>(text_.cellIndex(row, column))] = cell;
    text_.cellsChanged = true;
    spend(timing_.characterText);
}

void Machine::newLine() {
    text_.cursorHeld = false;
    text_.cursorColumn = 1;
    if (text_.cursorRow == text_.rows) {
        scrollUp();
    } else {
        ++text_.cursorRow;
    }
}

// The text area moves up one row and the new bottom row is blank. In graphics modes the pixels move,
// graphics included; the rows below a grid that does not fill the screen stay as they are.
void Machine::scrollUp() {
    if (isGraphicsMode()) {
        const int textHeight = text_.rows * text_.cellHeight;
        const auto pixelRow = [&](int y) {
            return pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_;
        };
        std::copy(pixelRow(text_.cellHeight), pixelRow(textHeight), pixelRow(0));
        std::fill(pixelRow(textHeight - text_.cellHeight), pixelRow(textHeight), 0);
        markDirty(0, 0, width_ - 1, textHeight - 1);
        return;
    }
    std::copy(text_.cells.begin() + text_.columns, text_.cells.end(), text_.cells.begin());
    std::fill(text_.cells.end() - text_.columns, text_.cells.end(), text_.blankCell());
    text_.cellsChanged = true;
}

} // namespace drowsel
