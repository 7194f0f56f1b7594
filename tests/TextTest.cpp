// The text services: grids and fonts of every mode, the print rules (held cursor, no scroll at the
// last cell, scrolling), the integer format, colours, text-mode rendering and reading the screen back.
#include "display/Machine.h"
#include "tests/support/ScreenProbe.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace drowsel::testing {
namespace {

// Lights every pixel of its cell, so the extent of the lit pixels measures the cell and its first
// pixel gives the cell's corner.
constexpr unsigned char fullBlock = 0xDB;

// Moves virtual time past a frame boundary, so that what was drawn so far has been presented.
void presentAFrame(Machine& machine) { machine.delayLoop(20'000); }

// The row count also settles the font: mode 9 has cells 14 lines high with 25 rows and 8 lines
// high with 43.
void selectGrid(Machine& machine, ScreenMode mode, int rows) {
    machine.selectMode(mode);
    machine.setTextGrid(rows);
}

TEST(Text, EveryModeHasItsGridAndItsFontFillsTheLastCell) {
    struct Case {
        ScreenMode mode;
        int rows;
        int columns;
        int cellWidth;
        int cellHeight;
    };
    const Case cases[] = {
        {ScreenMode::Text, 25, 80, 9, 16},   {ScreenMode::Text, 43, 80, 8, 8},
        {ScreenMode::Mode12, 30, 80, 8, 16}, {ScreenMode::Mode9, 25, 80, 8, 14},
        {ScreenMode::Mode9, 43, 80, 8, 8},   {ScreenMode::Mode8, 25, 80, 8, 8},
        {ScreenMode::Mode13, 25, 40, 8, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(static_cast<int>(c.mode)) + ", " + std::to_string(c.rows) +
                     " rows");
        Machine machine;
        selectGrid(machine, c.mode, c.rows);
        ASSERT_EQ(machine.textRows(), c.rows);
        ASSERT_EQ(machine.textColumns(), c.columns);
        // 14 is used because it can be told from the background in all the modes listed.
        machine.setTextColour(14);
        machine.locate(c.rows, c.columns);
        machine.print(std::string(1, static_cast<char>(fullBlock)), LineEnd::StayOnLine);
        machine.currentFrame(); // text mode draws its cells when a frame is taken

        const auto lit = pixelsOfColour(machine, 14);
        ASSERT_FALSE(lit.empty());
        EXPECT_EQ(extentOf(lit), std::make_pair(c.cellWidth, c.cellHeight));
        // Rows and columns count from 1 and pixels from 0: the last cell of mode 13, row 25 and
        // column 40, starts at (312, 192).
        EXPECT_EQ(*lit.begin(), Pixel(c.columns * c.cellWidth - c.cellWidth, (c.rows - 1) * c.cellHeight));
        // Extent alone would also fit a hollow shape; the count shows that the cell is filled and
        // that nothing else has this colour.
        EXPECT_EQ(lit.size(), static_cast<std::size_t>(c.cellWidth * c.cellHeight))
            << "the block stays unscrolled";
        EXPECT_EQ(machine.cursorRow(), c.rows);
        EXPECT_EQ(machine.cursorColumn(), c.columns);
    }
}

// The rules of the last column, the same in text mode (cells) and a graphics mode (pixels).
class PrintRules : public ::testing::TestWithParam<ScreenMode> {
protected:
    // The test framework builds a new fixture for each test, so every one starts with a fresh
    // machine in its mode.
    void SetUp() override { machine.selectMode(GetParam()); }
    // Takes row numbers from 1, as locate does, while screenText counts from 0. A row outside the
    // grid makes at() throw, which fails the test.
    std::string row(int number) const {
        return machine.screenText().at(static_cast<std::size_t>(number - 1));
    }
    std::string fullRow(char fill) const {
        return std::string(static_cast<std::size_t>(machine.textColumns()), fill);
    }
    Machine machine;
};

TEST_P(PrintRules, LastCellHoldsTheCursorAndTheNextCharacterScrolls) {
    const int rows = machine.textRows();
    // Two different rows at the top make a scroll visible: row 1 reads "second" as soon as the
    // screen has moved up by one.
    machine.print("top", LineEnd::StayOnLine);
    machine.locate(2, 1);
    machine.print("second", LineEnd::StayOnLine);
    machine.locate(rows, 1);
    machine.print(fullRow('A'), LineEnd::StayOnLine);
    EXPECT_EQ(row(1).substr(0, 3), "top") << "printing the last cell does not scroll";
    EXPECT_EQ(row(rows), fullRow('A'));
    // The cursor stays on the last column although that cell is already filled; the line break is
    // put off until another character comes.
    EXPECT_EQ(machine.cursorColumn(), machine.textColumns());

    // The put-off break happens now: the screen scrolls, B lands in column 1 of the new bottom row
    // and the cursor moves on to column 2.
    machine.print("B", LineEnd::StayOnLine);
    EXPECT_EQ(row(1).substr(0, 6), "second");
    EXPECT_EQ(row(rows - 1), fullRow('A'));
    EXPECT_EQ(row(rows), "B" + fullRow(' ').substr(1));
    EXPECT_EQ(machine.cursorRow(), rows);
    EXPECT_EQ(machine.cursorColumn(), 2);
}

TEST_P(PrintRules, FullLineEndedByNewLineBreaksOnce) {
    machine.locate(3, 1);
    // The line end and the break owed by the full row must count as one. The cursor goes from row
    // 3 to row 4; two breaks would leave an empty row and put it on row 5.
    machine.print(fullRow('C'));
    EXPECT_EQ(machine.cursorRow(), 4);
    EXPECT_EQ(machine.cursorColumn(), 1);
    machine.print("D");
    EXPECT_EQ(row(4).substr(0, 1), "D");
    EXPECT_EQ(row(5), fullRow(' '));
    EXPECT_EQ(machine.cursorRow(), 5);
}

TEST_P(PrintRules, LocateClampsToTheGrid) {
    // Each coordinate is clamped by itself: row 0 becomes 1 and column 500 becomes the last. The
    // second call, with 99 and -3, goes the other way, to the last row and column 1.
    machine.locate(0, 500);
    EXPECT_EQ(machine.cursorRow(), 1);
    EXPECT_EQ(machine.cursorColumn(), machine.textColumns());
    machine.locate(99, -3);
    machine.print("x", LineEnd::StayOnLine);
    EXPECT_EQ(row(machine.textRows()).substr(0, 1), "x");
}

TEST_P(PrintRules, IntegersHaveASignPlaceAndATrailingBlank) {
    // A number that is not negative gets a blank where the minus sign would stand, so 5 and -5
    // take up the same width.
    const std::pair<long, std::string> cases[] = {
        {0, " 0 "}, {5, " 5 "}, {-5, "-5 "}, {32767, " 32767 "}, {-32768, "-32768 "},
    };
    int rowNumber = 1;
    for (const auto& [value, printed] : cases) {
        machine.locate(rowNumber, 1);
        machine.printInteger(value, LineEnd::StayOnLine);
        // The bar marks where the cursor was left; without it the trailing blank could not be told
        // from the empty cells of the row.
        machine.print("|", LineEnd::StayOnLine);
        EXPECT_EQ(row(rowNumber).substr(0, printed.size() + 1), printed + "|") << value;
        ++rowNumber;
    }
}

// Runs each PrintRules test twice, once per mode, with the same expectations.
INSTANTIATE_TEST_SUITE_P(Text, PrintRules, ::testing::Values(ScreenMode::Text, ScreenMode::Mode13));

TEST(Text, ScrollingMovesTheTextAreaPixelsUpOneCell) {
    struct Case {
        ScreenMode mode;
        int rows;
        int cellHeight;
    };
    // Mode 9's 43 rows of 8 lines leave 6 lines below the grid, which scrolling leaves alone.
    for (const auto& c : {Case{ScreenMode::Mode12, 30, 16}, Case{ScreenMode::Mode9, 43, 8}}) {
        SCOPED_TRACE(c.rows);
        Machine machine;
        selectGrid(machine, c.mode, c.rows);
        // 480 lines in mode 12, which is the whole screen, but only 344 of 350 in mode 9.
        const int textHeight = c.rows * c.cellHeight;
        machine.point(5, c.cellHeight + 3, 3);
        // Column 20 lies outside the cell that the x printed below overwrites, so this pixel
        // survives to be scrolled: in mode 9 from row 342 to row 334.
        machine.point(20, textHeight - 2, 4);
        machine.point(7, machine.height() - 1, 5);
        machine.locate(c.rows, 1);
        // The line end on the last row is what makes the screen scroll, so the x itself moves up
        // to the row above.
        machine.print("x");
        EXPECT_EQ(machine.pointColour(5, 3), 3);
        EXPECT_EQ(machine.pointColour(20, textHeight - 2 - c.cellHeight), 4);
        EXPECT_EQ(machine.pointColour(20, textHeight - 2), 0) << "the new bottom row is blank";
        // In mode 9 this pixel is below the text area and stays put; in mode 12 it is in the
        // bottom text row, which is blank after the scroll.
        EXPECT_EQ(machine.pointColour(7, machine.height() - 1), textHeight < machine.height() ? 5 : 0);
        EXPECT_EQ(machine.screenText().at(static_cast<std::size_t>(c.rows - 2)).substr(0, 1), "x");
    }
}

TEST(Text, GraphicsCellsAreOpaqueInTheForegroundAndColourZero) {
    Machine machine;
    machine.selectMode(ScreenMode::Mode13);
    machine.line(0, 0, 319, 199, 9, BoxStyle::FilledBox);
    machine.setTextColour(300); // mode 13 takes colours modulo 256
    // The block must show the foreground, 300 - 256 = 44, in all 64 pixels of its cell. The blank
    // after it must paint its own cell with colour 0 over the backdrop, and the third cell, from x
    // = 16, must stay untouched.
    machine.print(std::string(1, static_cast<char>(fullBlock)) + " ", LineEnd::StayOnLine);
    EXPECT_EQ(pixelsOfColour(machine, 44).size(), 64u);
    EXPECT_EQ(machine.pointColour(8, 0), 0);
    EXPECT_EQ(machine.pointColour(16, 0), 9);
    // The colour is kept as it was given; only what reaches the screen is reduced to 44.
    EXPECT_EQ(machine.textForeground(), 300) << "drawing without a colour uses it";
    machine.point(100, 100);
    EXPECT_EQ(machine.pointColour(100, 100), 44);
}

TEST(Text, ScreenReadsBackWhatWasPrinted) {
    struct Case {
        ScreenMode mode;
        int rows;
    };
    // 32 characters, so that from column 2 they still fit the narrowest grid, 40 columns. They
    // cover line drawing, shades, an accented letter and the codes 01h and 7Fh besides plain text.
    const std::string sample = "\xC9\xCD\xBB Drowsel 3.1 caf\x82 \xB0\xB1\xB2\xDB \x01\x7F|{}~";
    for (const auto& c :
         {Case{ScreenMode::Text, 25}, Case{ScreenMode::Mode12, 30}, Case{ScreenMode::Mode13, 25},
          Case{ScreenMode::Mode9, 25}, Case{ScreenMode::Mode9, 43}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Machine machine;
        selectGrid(machine, c.mode, c.rows);
        machine.locate(4, 2);
        machine.setTextColour(c.mode == ScreenMode::Mode13 ? 200 : 1); // any colour but 0 is lit
        machine.print(sample);
        const auto text = machine.screenText();
        ASSERT_EQ(text.size(), static_cast<std::size_t>(c.rows));
        for (const auto& row : text) ASSERT_EQ(row.size(), static_cast<std::size_t>(machine.textColumns()));
        // On a graphics screen a cell lit all over is taken for picture, so the full block reads blank.
        std::string expected = sample;
        if (c.mode != ScreenMode::Text) std::replace(expected.begin(), expected.end(), '\xDB', ' ');
        // The first blank is column 1, left empty by starting in column 2; the rest of the row is
        // filled with blanks up to the grid's width.
        EXPECT_EQ(text[3], " " + expected + std::string(text[3].size() - sample.size() - 1, ' '));
        EXPECT_EQ(text[0], std::string(text[0].size(), ' '));
    }
}

TEST(Text, CellThatMatchesNoGlyphReadsAsBlank) {
    Machine machine;
    machine.selectMode(ScreenMode::Mode12);
    machine.print("ab", LineEnd::StayOnLine);
    // The fixed start value gives the same scatter on every run, so the cell either matches a
    // glyph always or never.
    unsigned state = 12345; // a fixed scatter of pixels over the second cell
    for (int y = 0; y < 16; ++y)
        for (int x = 8; x < 16; ++x) {
            // Unsigned arithmetic wraps on overflow, which this generator needs. The upper 16 bits
            // modulo 3 give colours 0 to 2, and as 0 is written too, nothing of the "b" is left.
            state = state * 1103515245 + 12345;
            machine.point(x, y, static_cast<int>(state >> 16) % 3);
        }
    EXPECT_EQ(machine.screenText().at(0).substr(0, 3), "a  ");
}

// In 80x25 text mode the line-drawing characters C0h..DFh run on into the ninth column of their
// 9-dot cells, so that boxes join; every other character has the background there.
TEST(Text, NinthColumnRepeatsTheEighthOnlyForLineGraphics) {
    Machine machine;
    machine.setTextColour(14, 1);
    // Two characters from the line-drawing range and one from outside it, in cells 0, 1 and 2.
    machine.print("\xC4\xDB\xB2");
    machine.currentFrame();
    // x counts from 0 inside the 9-dot cell, so 7 is the eighth column and 8 the ninth; cell 2 has
    // its ninth column at x = 26.
    const auto columnOfCell = [&](int cell, int x) {
        std::vector<int> colours;
        for (int y = 0; y < 16; ++y) colours.push_back(machine.pointColour(cell * 9 + x, y));
        return colours;
    };
    const std::vector<int> background(16, 1);
    EXPECT_EQ(columnOfCell(0, 8), columnOfCell(0, 7));
    // Two empty columns would be equal as well, so the line must also be seen to be lit.
    EXPECT_NE(columnOfCell(0, 8), background) << "the horizontal line is lit";
    EXPECT_EQ(columnOfCell(1, 8), std::vector<int>(16, 14)) << "the full block fills its ninth column";
    EXPECT_NE(columnOfCell(2, 7), background) << "the dark shade has pixels in its eighth column";
    EXPECT_EQ(columnOfCell(2, 8), background) << "but not in its ninth";
}

TEST(Text, TextModeRedrawsOnlyChangedCellsAndWholeScreenAfterClearing) {
    Machine machine;
    // Lets the first drawing of the whole screen be presented, so that the changed area below
    // comes from the X alone.
    presentAFrame(machine);
    machine.locate(5, 10);
    machine.print("X", LineEnd::StayOnLine);
    const DirtyRect dirty = machine.currentFrame().dirty;
    // Both corners are inclusive: column 10 of 9-dot cells covers x 81 to 89, and row 5 of 16-line
    // cells covers y 64 to 79.
    EXPECT_EQ(std::make_pair(dirty.left, dirty.top), std::make_pair(81, 64));
    EXPECT_EQ(std::make_pair(dirty.right, dirty.bottom), std::make_pair(89, 79));

    machine.setTextColour(7, 1);
    machine.clearScreen();
    machine.currentFrame();
    // 80 columns of 9 dots by 25 rows of 16 lines: every pixel must have been redrawn, not only
    // the cell that held the X.
    EXPECT_EQ(pixelsOfColour(machine, 1).size(), 720u * 400u) << "cleared to the background colour";
}

} // namespace
} // namespace drowsel::testing
