/*
 * Draws command strings on a real Machine and compares the result with what the strings should
 * mean. Most tests start from a pen at (100, 100) in colour 5, draw one string, and then check
 * where the pen ended and which pixels of the screen carry the colour. Tables cover the moves, the
 * prefixes, turning in several screen modes and strings that break off at a fault. The last tests
 * feed in random strings and moves far longer than the screen. Since turn and colour outlast a
 * string, a fresh machine is used wherever cases must not affect each other.
 */
#include "display/BasicMath.h"
#include "display/Machine.h"
#include "tests/support/ScreenProbe.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace drowsel {
namespace {

using testing::Pixel;
using testing::pixelsOfColour;

// Walks the longer axis one pixel at a time, both ends included: from (100, 100) to (110, 90),
// step 3 gives (103, 97). This is exact for level, upright and 45 degree lines, the only ones used
// here. The max keeps a segment whose ends are equal from dividing by zero; it yields one pixel.
std::set<Pixel> segment(Pixel from, Pixel to) {
    std::set<Pixel> pixels;
    const int steps = std::max(std::abs(to.first - from.first), std::abs(to.second - from.second));
    for (int i = 0; i <= steps; ++i)
        pixels.insert({from.first + (to.first - from.first) * i / std::max(steps, 1),
                       from.second + (to.second - from.second) * i / std::max(steps, 1)});
    return pixels;
}

// A machine in a mode with the pen at (100, 100) and a colour 5.
struct PenAt100 {
    // The mode must be chosen before the point is drawn, since a change of mode resets the drawing
    // colour. The point itself colours (100, 100), so that pixel counts as drawn even when a
    // string only moves the pen.
    explicit PenAt100(ScreenMode mode = ScreenMode::Mode12) {
        machine.selectMode(mode);
        machine.point(100, 100, 5);
    }
    Pixel pen() const {
        // Turned moves leave the pen between pixels, so it is rounded for the comparison.
        return {static_cast<int>(roundHalfEven(machine.lastPointX())),
                static_cast<int>(roundHalfEven(machine.lastPointY()))};
    }
    Machine machine;
};

TEST(CommandStringTest, MovesDrawFromThePenAndLeaveItAtTheirEnd) {
    struct Case {
        const char* commands;
        Pixel end;
    };
    // A negative count reverses the move, so "e-3" goes down and left to (97, 103). A missing
    // count means 1, and blanks inside a number are skipped, so "U 1 0" moves 10. M goes to a
    // fixed point unless its first number has a sign, which makes it a step from the pen.
    const std::vector<Case> cases = {
        {"U10", {100, 90}},   {"D10", {100, 110}},  {"L10", {90, 100}},      {"R10", {110, 100}},
        {"E10", {110, 90}},   {"F10", {110, 110}},  {"G10", {90, 110}},      {"H10", {90, 90}},
        {"U-10", {100, 110}}, {"e-3", {97, 103}},   {"R", {101, 100}},       {"U 1 0", {100, 90}},
        {"R=7;", {107, 100}}, {"M50,50", {50, 50}}, {"M+10,-10", {110, 90}}, {"M -10, +10", {90, 110}},
    };
    for (const auto& c : cases) {
        PenAt100 screen;
        screen.machine.draw(c.commands);
        EXPECT_EQ(screen.pen(), c.end) << c.commands;
        EXPECT_EQ(pixelsOfColour(screen.machine, 5), segment({100, 100}, c.end)) << c.commands;
    }
}

TEST(CommandStringTest, PrefixesApplyToTheNextMoveOnly) {
    struct Case {
        const char* commands;
        std::set<Pixel> drawn;
        Pixel end;
    };
    // N draws and returns the pen, B moves it without drawing. In "NR5 D3" the N is spent on the
    // first move, so D3 starts at (100, 100) again and the pen stays at its end. In "BR5 R2" the
    // pixels 101 to 104 remain blank.
    const std::vector<Case> cases = {
        {"NR5", segment({100, 100}, {105, 100}), {100, 100}},
        {"NR5 D3",
         [] {
             auto both = segment({100, 100}, {105, 100});
             both.merge(segment({100, 100}, {100, 103}));
             return both;
         }(),
         {100, 103}},
        {"BR5", {{100, 100}}, {105, 100}},
        {"BR5 R2",
         [] {
             auto both = segment({105, 100}, {107, 100});
             both.insert({100, 100});
             return both;
         }(),
         {107, 100}},
        {"B C5 TA0 M20,30", {{100, 100}}, {20, 30}}, // other commands between keep the prefix
        {"NBR5", {{100, 100}}, {100, 100}},
    };
    for (const auto& c : cases) {
        PenAt100 screen;
        screen.machine.draw(c.commands);
        EXPECT_EQ(pixelsOfColour(screen.machine, 5), c.drawn) << c.commands;
        EXPECT_EQ(screen.pen(), c.end) << c.commands;
    }
}

TEST(CommandStringTest, ColourAndTurnPersistAcrossStringsUntilTheModeChanges) {
    PenAt100 screen;
    screen.machine.draw("C 4 TA 90");
    screen.machine.draw("U10");
    // Angles turn anticlockwise, so up becomes left after 90 degrees, and the turn made by the
    // first string still holds in the second.
    EXPECT_EQ(screen.pen(), (Pixel{90, 100}));
    EXPECT_EQ(pixelsOfColour(screen.machine, 4), segment({100, 100}, {90, 100}));
    screen.machine.line(0, 0, 1, 0, 6); // a line's colour becomes the string's colour
    screen.machine.draw("BM100,100 R10");
    // The turn of 90 degrees is still in force, so R10 runs upwards to (100, 90), while M to a
    // fixed point is not turned.
    EXPECT_EQ(pixelsOfColour(screen.machine, 6).count({100, 90}), 1u);

    screen.machine.selectMode(ScreenMode::Mode13);
    screen.machine.draw("BM50,50 U10");
    // Up is up again and the colour is 15, so the new mode has cleared both the turn and the
    // colour.
    EXPECT_EQ(screen.pen(), (Pixel{50, 40}));
    EXPECT_EQ(screen.machine.pointColour(50, 45), 15);
}

TEST(CommandStringTest, TurnedMovesAreCorrectedForThePixelAspect) {
    struct Case {
        ScreenMode mode;
        const char* commands;
        Pixel end;
    };
    // A quarter turn swaps the axes, so the length is scaled by the pixel's shape to look the same
    // on the screen. Mode 12 has square pixels and needs no scaling: at 45 degrees both parts are
    // 10 x 0.707 = 7.07, which gives (107, 93).
    const std::vector<Case> cases = {
        {ScreenMode::Mode13, "TA90 U10", {88, 100}},  // 10 x 256/213 = 12.02 to the left
        {ScreenMode::Mode13, "TA90 R10", {100, 92}},  // 10 x 213/256 = 8.3 up
        {ScreenMode::Mode13, "TA180 R10", {90, 100}}, // half turns are not corrected
        {ScreenMode::Mode13, "A1 U10", {88, 100}},    {ScreenMode::Mode13, "TA-360 U10", {100, 90}},
        {ScreenMode::Mode12, "TA90 U10", {90, 100}},  {ScreenMode::Mode9, "TA90 U10", {86, 100}}, // 13.7
        {ScreenMode::Mode8, "TA-90 U10", {124, 100}}, {ScreenMode::Mode12, "TA45 R10", {107, 93}},
    };
    for (const auto& c : cases) {
        PenAt100 screen(c.mode);
        screen.machine.draw(c.commands);
        EXPECT_EQ(screen.pen(), c.end) << c.commands << " in mode " << static_cast<int>(c.mode);
    }
}

// The three sides add up to nothing: (s, s) + (-2s, 0) + (s, -s) = (0, 0), and turning or scaling
// them keeps that sum.
TEST(CommandStringTest, TriangleClosesOnItsStartAtEveryAngle) {
    for (const ScreenMode mode :
         {ScreenMode::Mode13, ScreenMode::Mode12, ScreenMode::Mode9, ScreenMode::Mode8}) {
        for (const int side : {10, 37}) {
            PenAt100 screen(mode);
            // The same machine goes through all 103 angles, so a pen rounded to whole pixels after
            // each side could drift; the tiny tolerance demands that fractions are kept.
            for (int angle = -360; angle <= 360; angle += 7) {
                screen.machine.draw("TA=" + std::to_string(angle) + ";F" + std::to_string(side) + " L" +
                                    std::to_string(2 * side) + " E" + std::to_string(side));
                ASSERT_NEAR(screen.machine.lastPointX(), 100, 1e-9) << angle;
                ASSERT_NEAR(screen.machine.lastPointY(), 100, 1e-9) << angle;
            }
            EXPECT_EQ(screen.machine.pointColour(100, 100), 5);
        }
    }
}

TEST(CommandStringTest, MalformedCommandStopsTheRestOfTheString) {
    struct Case {
        const char* commands;
        Pixel end; // where the moves before the fault left the pen
    };
    // Each string with a second R5 would end elsewhere if reading went on after the fault. The
    // faults include angles out of range, signs and letters without their number, a missing half
    // of a point, and a count too large for 32 bits, which is refused rather than clipped.
    const std::vector<Case> cases = {
        {"R5 Q R5", {105, 100}},
        {"R5 TA400 R5", {105, 100}},
        {"R5 A4 R5", {105, 100}},
        {"R5 U- R5", {105, 100}},
        {"R5 C R5", {105, 100}},
        {"R5 M10 R5", {105, 100}},
        {"R5 M10, R5", {105, 100}},
        {"R5 TA= R5", {105, 100}},
        {"R5 T45 R5", {105, 100}},
        {"R5 TA22.5 R5", {105, 100}}, // the fraction is no number: ".5" stops it, after the turn to 22
        {"R5 U99999999999 R5", {105, 100}},
        {"R5 P1,2", {105, 100}},
        {"", {100, 100}},
    };
    for (const auto& c : cases) {
        PenAt100 screen;
        screen.machine.draw(c.commands);
        EXPECT_EQ(screen.pen(), c.end) << c.commands;
        EXPECT_EQ(pixelsOfColour(screen.machine, 5), segment({100, 100}, c.end)) << c.commands;
    }
}

TEST(CommandStringTest, RandomStringsNeverCrashOrHang) {
    const std::string alphabet = "UDLRGFEHMNBCTAS=;,+-0123456789 .XPtaudlr";
    // A fixed seed gives the same strings on every run, so a failure can be repeated.
    std::mt19937 random(3);
    Machine machine;
    machine.selectMode(ScreenMode::Mode13);
    // The machine is kept for all 2000 strings, so odd positions, turns and colours left by one
    // carry into the next.
    for (int trial = 0; trial < 2000; ++trial) {
        std::string commands;
        const int length = static_cast<int>(random() % 40);
        for (int i = 0; i < length; ++i) commands += alphabet[random() % alphabet.size()];
        machine.draw(commands);
    }
    // Whatever was drawn, the pen is a finite point and the machine still draws.
    EXPECT_TRUE(std::isfinite(machine.lastPointX()) && std::isfinite(machine.lastPointY()));
    // Turn, position and colour are all set afresh, so the outcome does not depend on the random
    // strings before; R3 ends on x = 13.
    machine.draw("TA0 BM10,10 C7 R3");
    EXPECT_EQ(machine.pointColour(13, 10), 7);
}

TEST(CommandStringTest, HugeCountsAreClipped) {
    PenAt100 screen(ScreenMode::Mode13);
    screen.machine.draw("U999999 D1999998 BM100,100 L999999 R1999998");
    // Only the drawing is clipped, not the pen: from x = 100, 999999 left gives -999899, and
    // 1999998 right gives 1000099.
    EXPECT_EQ(screen.pen(), (Pixel{1'000'099, 100}));
    // Both long strokes cross the whole screen, so the full column and the full row through the
    // start must be coloured.
    for (int y = 0; y < 200; ++y) EXPECT_EQ(screen.machine.pointColour(100, y), 5) << y;
    for (int x = 0; x < 320; ++x) EXPECT_EQ(screen.machine.pointColour(x, 100), 5) << x;
}

} // namespace
} // namespace drowsel
