/*
 * Checks drawing at two levels. The plotLine and floodFill routines run on bare canvases with
 * fixed-seed random input and are compared with a larger canvas or a plain search. Lines, boxes,
 * circles, paint, points and draw strings go through a Machine, whose screen is read back as the
 * set of pixels holding one colour. Such a set mixes the results of several drawings, so tests
 * clear the screen, switch colour or expect the sum. The timing test compares the advance of the
 * machine's clock with its timing table.
 */
#include "display/Machine.h"
#include "display/Raster.h"
#include "tests/support/ScreenProbe.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <vector>

namespace drowsel {
namespace {

using testing::extentOf;
using testing::Pixel;
using testing::pixelsOfColour;

// A canvas together with the zeroed bytes it draws into. The canvas holds a pointer into `bytes`,
// so the vector must not be resized, and a copy of this struct would still draw into the
// original's bytes.
struct OwnedCanvas {
    OwnedCanvas(int width, int height) : bytes(static_cast<std::size_t>(width) * height, 0) {
        canvas = Canvas{bytes.data(), width, height};
    }
    std::vector<std::uint8_t> bytes;
    Canvas canvas;
};

// Both ends are included, so row(5, 0, 3) holds four pixels; fromX beyond toX gives an empty set.
std::set<Pixel> row(int y, int fromX, int toX) {
    std::set<Pixel> pixels;
    for (int x = fromX; x <= toX; ++x) pixels.insert({x, y});
    return pixels;
}

// Each test gets a new machine in mode 13, 320 x 200 pixels, so colours and the last point do not
// carry over from one test to the next.
class GraphicsTest : public ::testing::Test {
protected:
    void SetUp() override { machine.selectMode(ScreenMode::Mode13); }
    Machine machine;
};

// ---- Lines and clipping -------------------------------------------------------------------------

TEST(GraphicsRasterTest, ClippedLinesAreExactlyTheVisiblePartOfTheWholeLine) {
    // Every line is drawn on a small canvas and, shifted, on one big enough to hold it all: the small
    // one must show exactly that window of the big one, style mask included, and count its pixels.
    constexpr int offset = 100;
    std::mt19937 random(7);
    // With the offset of 100 the ends fall between 20 and 220, well inside the 300 x 300 canvases,
    // while on the 40 x 30 canvas many lines are cut or missed altogether.
    std::uniform_int_distribution<int> coordinate(-80, 120);
    for (int trial = 0; trial < 400; ++trial) {
        OwnedCanvas small(40, 30);
        OwnedCanvas whole(300, 300);
        OwnedCanvas solid(300, 300);
        const int x1 = coordinate(random), y1 = coordinate(random), x2 = coordinate(random),
                  y2 = coordinate(random);
        // One trial in four uses a solid line; the others keep the low 16 bits of a random number
        // as the mask.
        const auto mask = static_cast<std::uint16_t>(trial % 4 ? random() : 0xFFFF);
        // The two masked lines start at the same mask position, which varies from 0 to 15, so a
        // line that begins in the middle of its mask is covered too.
        int smallBit = trial % 16, wholeBit = trial % 16, solidBit = 0;
        const Touched touched = plotLine(small.canvas, x1, y1, x2, y2, 9, mask, smallBit);
        plotLine(whole.canvas, x1 + offset, y1 + offset, x2 + offset, y2 + offset, 9, mask, wholeBit);
        // The same line without gaps. It tells which pixels belong to the line at all, which the
        // masked drawing cannot show where a mask bit is clear.
        const Touched reference =
            plotLine(solid.canvas, x1 + offset, y1 + offset, x2 + offset, y2 + offset, 9, 0xFFFF, solidBit);
        const auto line = ::testing::Message()
                          << x1 << "," << y1 << " - " << x2 << "," << y2 << " mask " << mask;
        // The mask position after a clipped line must be the one after the whole line. Pixels cut
        // off by the edge use up mask bits too, otherwise a style continued on a following edge
        // would shift.
        ASSERT_EQ(smallBit, wholeBit);
        long visible = 0;
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 40; ++x) {
                visible += solid.canvas.at(x + offset, y + offset) == 9;
                ASSERT_EQ(small.canvas.at(x, y), whole.canvas.at(x + offset, y + offset)) << line;
            }
        }
        // The count covers the line's pixels inside the canvas whether or not their mask bit is
        // set, which is why `visible` was taken from the solid canvas and not from the masked one.
        ASSERT_EQ(touched.pixels, visible) << line;
        // A line has one pixel for each step along its longer axis, plus the first: (0, 0) - (7,
        // 30) has 31.
        ASSERT_EQ(reference.pixels, std::max(std::abs(x2 - x1), std::abs(y2 - y1)) + 1) << line;
    }
}

TEST_F(GraphicsTest, LinesAreClippedToTheScreen) {
    struct Case {
        double x1, y1, x2, y2;
        std::set<Pixel> expected;
    };
    const std::vector<Case> cases = {
        {5, 5, 5, 5, {{5, 5}}},                         // one pixel
        {-10, 5, 3, 5, row(5, 0, 3)},                   // in from the left
        {316, 199, 330, 199, row(199, 316, 319)},       // out at the bottom right
        {0, -1, 50, -1, {}},                            // just above the screen
        {-5, -5, -1, 300, {}},                          // beside it
        {-1e12, 7, 1e12, 7, row(7, 0, 319)},            // ends far beyond any screen
        {2.5, 0.5, 3.5, 1.5, {{2, 0}, {3, 1}, {4, 2}}}, // halves round to even: (2, 0) - (4, 2)
    };
    for (const auto& c : cases) {
        machine.clearScreen();
        machine.line(c.x1, c.y1, c.x2, c.y2, 4);
        EXPECT_EQ(pixelsOfColour(machine, 4), c.expected)
            << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
    }
}

// The lines cover flat and steep slopes, running both left and right. Rounding at the halfway
// steps could pick different pixels for the two directions, so the whole sets are compared and not
// only the ends.
TEST_F(GraphicsTest, ALineIsTheSameWhicheverEndComesFirst) {
    const std::vector<std::array<int, 4>> lines = {
        {3, 4, 40, 17}, {0, 0, 7, 30}, {50, 2, 10, 9}, {9, 9, 2, 50}};
    for (const auto& [x1, y1, x2, y2] : lines) {
        machine.clearScreen();
        machine.line(x1, y1, x2, y2, 1);
        const auto forwards = pixelsOfColour(machine, 1);
        machine.clearScreen();
        machine.line(x2, y2, x1, y1, 1);
        EXPECT_EQ(pixelsOfColour(machine, 1), forwards);
        EXPECT_TRUE(forwards.contains({x1, y1}) && forwards.contains({x2, y2}));
        EXPECT_EQ(forwards.size(),
                  static_cast<std::size_t>(std::max(std::abs(x2 - x1), std::abs(y2 - y1)) + 1));
    }
}

TEST_F(GraphicsTest, StyleMaskStartsAtBit15OnEveryLine) {
    // A row is drawn from its second point to its first, a column from the top.
    machine.line(0, 0, 20, 0, 2, BoxStyle::Line, 0x8000);
    // The mask has 16 bits with only the first one set, so it marks the first and the seventeenth
    // of the 21 pixels: x = 20 and x = 20 - 16 = 4.
    EXPECT_EQ(pixelsOfColour(machine, 2), (std::set<Pixel>{{20, 0}, {4, 0}}));
    machine.line(0, 10, 0, 30, 3, BoxStyle::Line, 0xC000);
    // This column is given from the bottom up, yet its marks must fall on the same rows as those
    // of the column before it: 10 and 11, then 26 and 27.
    machine.line(5, 30, 5, 10, 3, BoxStyle::Line, 0xC000);
    EXPECT_EQ(pixelsOfColour(machine, 3),
              (std::set<Pixel>{{0, 10}, {0, 11}, {0, 26}, {0, 27}, {5, 10}, {5, 11}, {5, 26}, {5, 27}}));
    // A clear bit leaves the pixel as it was.
    machine.line(0, 50, 15, 50, 6);
    // The first eight bits are clear and the row starts at x = 15, so x = 15 to 8 keep colour 6
    // and x = 7 to 0 turn to 7.
    machine.line(0, 50, 15, 50, 7, BoxStyle::Line, 0x00FF);
    EXPECT_EQ(pixelsOfColour(machine, 6), row(50, 8, 15));
}

TEST_F(GraphicsTest, BoxEdgesContinueOneStyleMask) {
    // Edges of the 3 x 3 box: bottom (bits 0-2, from x = 2), top (3-5, from x = 2), right (6-8, from
    // the top), left (9-11, from the top). A mask restarted on every edge would also reach (0, 0).
    struct Case {
        std::uint16_t mask;
        std::set<Pixel> expected;
    };
    // Positions count from bit 15 down. 0x9000 sets positions 0 and 3, the first pixels of the
    // bottom and top edges; 0x0010 sets position 11, the last pixel of the left edge. The twelve
    // positions cover only eight pixels, because each corner belongs to two edges.
    const std::vector<Case> cases = {
        {0x8000, {{2, 2}}}, {0x9000, {{2, 2}, {2, 0}}},
        {0x0100, {{2, 1}}}, {0x0010, {{0, 2}}},
        {0x0000, {}},       {0xFFFF, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}},
    };
    for (const auto& c : cases) {
        machine.clearScreen();
        machine.line(0, 0, 2, 2, 5, BoxStyle::Box, c.mask);
        EXPECT_EQ(pixelsOfColour(machine, 5), c.expected) << std::hex << c.mask;
    }
}

TEST_F(GraphicsTest, BoxesAreSortedAndClipped) {
    machine.line(5, 5, 2, 3, 8, BoxStyle::FilledBox, 0); // the style does not thin a filled box
    std::set<Pixel> filled;
    for (int y = 3; y <= 5; ++y) filled.merge(row(y, 2, 5));
    EXPECT_EQ(pixelsOfColour(machine, 8), filled);

    machine.clearScreen();
    // The corners sort to x and y from -10 to 1, of which only the 2 x 2 pixels at the screen's
    // corner are visible.
    machine.line(-10, 1, 1, -10, 8, BoxStyle::FilledBox);
    EXPECT_EQ(pixelsOfColour(machine, 8), (std::set<Pixel>{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));

    machine.clearScreen();
    // Only the bottom and right edges reach the screen. The top and left edges lie at -5 and must
    // be dropped, not moved to the screen's border, so (0, 0) stays clear.
    machine.line(2, 2, -5, -5, 8, BoxStyle::Box);
    EXPECT_EQ(pixelsOfColour(machine, 8), (std::set<Pixel>{{0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}}));

    machine.clearScreen();
    machine.line(400, 300, 500, 900, 8, BoxStyle::FilledBox);
    EXPECT_TRUE(pixelsOfColour(machine, 8).empty());
}

// ---- Circles ------------------------------------------------------------------------------------

TEST(GraphicsCircleTest, DefaultAspectGivesEachModeItsRoundCircle) {
    struct Case {
        ScreenMode mode;
        std::pair<int, int> extent;
    };
    const std::vector<Case> cases = {{ScreenMode::Mode13, {101, 85}},
                                     {ScreenMode::Mode12, {101, 101}},
                                     {ScreenMode::Mode9, {101, 75}},
                                     {ScreenMode::Mode8, {101, 43}}};
    // The radius given counts along x here: 50 on either side of the centre makes 101 pixels
    // across in each mode. Only the height follows the mode, for example 85 = 2 * 42 + 1 in mode
    // 13.
    for (const auto& c : cases) {
        Machine machine;
        machine.selectMode(c.mode);
        machine.circle(machine.width() / 2, machine.height() / 2, 50, 9);
        EXPECT_EQ(extentOf(pixelsOfColour(machine, 9)), c.extent) << static_cast<int>(c.mode);
    }
}

TEST(GraphicsCircleTest, AspectChoosesWhichRadiusIsGiven) {
    struct Case {
        double aspect;
        std::pair<int, int> extent;
    };
    // Up to 1 the radius is the horizontal one and the aspect shrinks the height: 0.5 gives 2 * 25
    // + 1 = 51 rows. Above 1 it is the vertical one and the width shrinks instead. A negative
    // aspect acts as its magnitude, and 0 flattens the circle to a single row.
    const std::vector<Case> cases = {{1, {101, 101}}, {0.5, {101, 51}},  {2, {51, 101}},
                                     {0, {101, 1}},   {-0.5, {101, 51}}, {-2, {51, 101}}};
    for (const auto& c : cases) {
        Machine machine;
        machine.selectMode(ScreenMode::Mode12);
        machine.circle(320, 240, 50, 9, c.aspect);
        EXPECT_EQ(extentOf(pixelsOfColour(machine, 9)), c.extent) << c.aspect;
    }
}

TEST(GraphicsCircleTest, OutlineIsClosedSoAFillFromTheCentreNeverLeaks) {
    const std::vector<double> aspects = {1, 213.0 / 256, 5, 0.2, 20, 0.05, 1.5, 0.7};
    for (const ScreenMode mode : {ScreenMode::Mode13, ScreenMode::Mode12}) {
        for (const double aspect : aspects) {
            for (const double radius : {3.0, 17.0, 50.0, 90.0}) {
                Machine machine;
                machine.selectMode(mode);
                const int cx = machine.width() / 2, cy = machine.height() / 2;
                machine.circle(cx, cy, radius, 12, aspect);
                // No border colour is given, so the outline's own colour 12 stops the fill. Even
                // radius 90 leaves free rows above and below in mode 13, so the outside is one
                // connected region and a gap anywhere in the outline would bring the colour to (0,
                // 0).
                machine.paint(cx, cy, 12);
                EXPECT_EQ(machine.pointColour(0, 0), 0) << "aspect " << aspect << " radius " << radius;
                EXPECT_EQ(machine.pointColour(cx, cy), 12);
            }
        }
    }
}

TEST_F(GraphicsTest, CircleEdgeCases) {
    machine.circle(10, 20, 0, 3);
    EXPECT_EQ(pixelsOfColour(machine, 3), (std::set<Pixel>{{10, 20}}));
    EXPECT_EQ(machine.lastPointX(), 10);

    machine.circle(100, 100, -5, 4); // draws nothing and leaves the last point
    EXPECT_TRUE(pixelsOfColour(machine, 4).empty());
    EXPECT_EQ(machine.lastPointX(), 10);
    EXPECT_EQ(machine.lastPointY(), 20);

    machine.circle(-500, 100, 20, 4);                                          // wholly off the screen
    machine.circle(160, 100, 1e5, 4);                                          // far larger than the screen
    machine.circle(160, 100, 30, 4, std::numeric_limits<double>::quiet_NaN()); // as the default aspect
    // The screen was not cleared, so this also shows that the two circles before left no pixel
    // outside the last one. Its radii are 30 and 25, giving 2 * 30 + 1 by 2 * 25 + 1.
    EXPECT_EQ(extentOf(pixelsOfColour(machine, 4)), (std::pair{61, 51}));
}

// ---- Paint --------------------------------------------------------------------------------------

TEST_F(GraphicsTest, PaintStopsOnlyAtTheBorderColour) {
    machine.line(10, 10, 30, 30, 4, BoxStyle::Box);
    machine.line(12, 12, 28, 12, 2); // other colours inside are painted over
    machine.point(20, 20, 7);
    machine.line(15, 15, 25, 15, 1); // so is the fill colour itself
    machine.paint(20, 25, 1, 4);
    std::set<Pixel> inside;
    for (int y = 11; y <= 29; ++y) inside.merge(row(y, 11, 29));
    EXPECT_EQ(pixelsOfColour(machine, 1), inside);
    // The outline of a 21 x 21 box has 4 * 20 = 80 pixels; fewer would mean that the fill had
    // painted over its border.
    EXPECT_EQ(pixelsOfColour(machine, 4).size(), 80u);
    EXPECT_EQ(machine.pointColour(9, 9), 0);
    EXPECT_EQ(machine.lastPointX(), 20);
    EXPECT_EQ(machine.lastPointY(), 25);
}

TEST_F(GraphicsTest, PaintFromABorderPixelOrOffTheScreenPaintsNothing) {
    machine.line(10, 10, 30, 30, 4, BoxStyle::Box);
    // The background is compared rather than the fill colour, so a pixel painted in any colour
    // would show up as missing. Row 200 is the first one below the screen.
    const auto before = pixelsOfColour(machine, 0);
    machine.paint(10, 20, 1, 4);
    machine.paint(-1, 20, 1, 4);
    machine.paint(20, 200, 1, 4);
    EXPECT_EQ(pixelsOfColour(machine, 0), before);
    // Without a border colour the fill colour is the border.
    machine.paint(20, 20, 4);
    // The 80 pixels of the outline and the 19 * 19 = 361 inside it now share colour 4, 441 in all.
    EXPECT_EQ(pixelsOfColour(machine, 4).size(), 21u * 21u);
    EXPECT_EQ(machine.pointColour(5, 5), 0);
}

TEST(GraphicsRasterTest, FloodFillPaintsExactlyTheReachableRegion) {
    // Random obstacles in three colours; the fill must reach what a plain 4-connected search reaches.
    std::mt19937 random(11);
    for (int trial = 0; trial < 60; ++trial) {
        OwnedCanvas field(37, 23);
        for (auto& pixel : field.bytes)
            pixel = static_cast<std::uint8_t>(random() % 3 == 0 ? random() % 3 + 1 : 0);
        // The border takes each of the three obstacle colours in turn, so obstacles of the other
        // two must be painted over. Odd trials fill with the border colour itself, even ones with
        // 5, which occurs nowhere in the field.
        const std::uint8_t border = 1 + trial % 3;
        const std::uint8_t fill = trial % 2 ? border : 5;
        const int startX = static_cast<int>(random() % 37), startY = static_cast<int>(random() % 23);

        std::vector<bool> reached(field.bytes.size());
        std::vector<Pixel> pending;
        // A start on the border leaves the search empty, so the fill is then expected to paint
        // nothing.
        if (field.canvas.at(startX, startY) != border) pending.push_back({startX, startY});
        long reachable = 0;
        while (!pending.empty()) {
            const auto [x, y] = pending.back();
            pending.pop_back();
            // A pixel can be pushed by several neighbours and is therefore tested when taken off
            // the stack. The bounds check must come first, since neighbours are pushed without
            // one.
            if (!field.canvas.contains(x, y) || field.canvas.at(x, y) == border || reached[y * 37 + x])
                continue;
            reached[y * 37 + x] = true;
            ++reachable;
            pending.insert(pending.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
        }
        // The search has to be finished and the field copied before the fill, which changes the
        // very bytes both depend on.
        const std::vector<std::uint8_t> before = field.bytes;
        FloodFillScratch scratch;
        const Touched touched = floodFill(field.canvas, startX, startY, fill, border, scratch);
        EXPECT_EQ(touched.pixels, reachable);
        for (std::size_t i = 0; i < before.size(); ++i)
            ASSERT_EQ(field.bytes[i], reached[i] ? fill : before[i]) << "trial " << trial << " pixel " << i;
    }
}

// ---- Colours, last point, modes, time ------------------------------------------------------------

TEST_F(GraphicsTest, ColourGivenBecomesCurrentAndNoneMeansTheForeground) {
    machine.line(0, 0, 3, 0, 300); // modulo 256 in mode 13
    EXPECT_EQ(machine.pointColour(0, 0), 44);
    // The line left the last point at (3, 0), so R2 runs on to (5, 0). It names no colour and so
    // shows which one is current: 300 - 256 = 44.
    machine.draw("R2");
    EXPECT_EQ(machine.pointColour(5, 0), 44);
    machine.setTextColour(6);
    machine.point(0, 5); // no colour: the foreground, which then is current
    EXPECT_EQ(machine.pointColour(0, 5), 6);
    machine.draw("R2");
    EXPECT_EQ(machine.pointColour(2, 5), 6);

    Machine sixteen;
    sixteen.selectMode(ScreenMode::Mode12);
    sixteen.line(0, 0, 3, 0, 99); // above 15 draws as 15
    EXPECT_EQ(sixteen.pointColour(1, 0), 15);
}

TEST_F(GraphicsTest, LastPointFollowsEachOperation) {
    machine.line(1.5, 2, 40.25, 50);
    EXPECT_EQ(machine.lastPointX(), 40.25);
    EXPECT_EQ(machine.lastPointY(), 50);
    // The last point keeps its fraction, 40.25, and is rounded only for drawing, so this row
    // starts at x = 40.
    machine.lineFromLastPoint(60, 50, 3);
    EXPECT_EQ(pixelsOfColour(machine, 3), row(50, 40, 60));
    machine.circle(100, 120, 10);
    EXPECT_EQ(machine.lastPointX(), 100);
    // A point off the screen paints nothing but still moves the last point.
    machine.point(-7, 300);
    EXPECT_EQ(machine.lastPointX(), -7);
    EXPECT_EQ(machine.lastPointY(), 300);
    machine.line(5, 5, 8, 9, 1, BoxStyle::FilledBox);
    EXPECT_EQ(machine.lastPointX(), 8);
    EXPECT_EQ(machine.lastPointY(), 9);
}

TEST(GraphicsModeTest, TextModeDrawsNothing) {
    Machine machine;
    machine.clearScreen();
    // No mode is selected here, so the machine is still in the one it starts in. Any drawing in
    // colour 7 would lower the number of pixels of colour 0.
    const auto before = pixelsOfColour(machine, 0).size();
    machine.line(0, 0, 100, 100, 7, BoxStyle::FilledBox);
    machine.circle(50, 50, 20, 7);
    machine.paint(50, 50, 7);
    machine.point(3, 3, 7);
    machine.draw("C7 R50 D50");
    EXPECT_EQ(pixelsOfColour(machine, 0).size(), before);
}

TEST(GraphicsTimeTest, DrawingCostsItsOperationAndItsPixelsOnTheScreen) {
    Machine machine;
    machine.selectMode(ScreenMode::Mode13);
    const TimingTable& cost = machine.timing();
    struct Case {
        std::function<void()> draw;
        Nanoseconds expected;
    };
    const std::vector<Case> cases = {
        {[&] { machine.line(0, 0, 9, 0, 1); }, cost.line + 10 * cost.linePixel256Colour},
        {[&] { machine.line(-1e9, 3, 1e9, 3, 1); }, cost.line + 320 * cost.linePixel256Colour},
        {[&] { machine.line(0, 0, 9, 9, 1, BoxStyle::FilledBox); },
         cost.filledBox + 100 * cost.filledBoxPixel},
        {[&] { machine.point(5, 5, 1); }, cost.point},
        {[&] { machine.draw("BM160,100 U999999"); },
         2 * cost.commandStringMove + 101 * cost.linePixel256Colour},
    };
    for (const auto& c : cases) {
        const Nanoseconds before = machine.now();
        c.draw();
        EXPECT_EQ(machine.now() - before, c.expected);
    }
    Machine planar;
    planar.selectMode(ScreenMode::Mode12);
    // The clock is read after the mode is selected, so that whatever the switch costs stays out of
    // the difference.
    const Nanoseconds before = planar.now();
    planar.line(0, 0, 9, 0, 1);
    EXPECT_EQ(planar.now() - before, cost.line + 10 * cost.linePixel16Colour);
}

} // namespace
} // namespace drowsel
