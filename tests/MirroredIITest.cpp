/*
 * Checks the mirrored line figures of MirroredII on a simulated machine, at two levels. The pixel
 * tests build a settings record with figureSettings, draw one figure through drawOneFigure and
 * read the screen; the colour goes in and out by reference, so its final value shows how many
 * steps were drawn. The other tests run the whole saver, most of them through runFor, which
 * collects the figures' start and end points and the order of figures and clears from trace
 * callbacks until a time limit. That level also covers the changes the saver makes to its settings
 * and how it ends on a key.
 */
#include "savers/MirroredII.h"

#include "core/Program.h"
#include "tests/support/MenuLetterRun.h"
#include "tests/support/SaverRun.h"
#include "tests/support/ScreenProbe.h"
#include "tests/support/TestMachine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace drowsel {
namespace {

using testing::seconds;
using testing::shippedProgram;
using testing::TestMachine;

// Names the single mirror switch that figureSettings turns on. The figure is drawn without
// runMirroredII, which would turn on smaller passes as well, so each pass can be checked alone.
enum class Passes { Quarter, Half, Full };

// One pattern, lines, a colour that climbs by 10 at every step.
SettingsRecord figureSettings(Passes passes, std::int16_t depth) {
    SettingsRecord settings = shippedProgram().settings;
    settings.mirroredDelay = 1;
    // A depth of n gives n + 1 steps, 0 to n: at depth 3 a single sweep takes the colour from 1 to
    // 41.
    settings.mirroredDepth = depth;
    settings.mirroredPattern1 = 1;
    settings.mirroredPattern2 = 0;
    settings.mirroredPattern3 = 0;
    settings.mirroredPattern4 = 0;
    settings.mirroredShape = 0;
    settings.mirroredColorShift = 10;
    settings.mirroredColorFrequency = 1;
    settings.mirroredQuarter = passes == Passes::Quarter;
    settings.mirroredHalf = passes == Passes::Half;
    settings.mirroredFull = passes == Passes::Full;
    return settings;
}

void drawOneFigure(TestMachine& t, const SettingsRecord& settings, ScreenPoint start, ScreenPoint end,
                   std::int16_t& colour) {
    t.run([&](Machine& m) {
        m.selectMode(ScreenMode::Mode13);
        // No key is typed in these runs, and the figure must then return false.
        EXPECT_FALSE(drawMirroredFigure(m, settings, start, end, colour));
    });
}

struct LitPixel {
    int x;
    int y;
    // A colour of 0 makes the entry a check that the pixel stayed black.
    int colour;
};

// From (200, 120) to (260, 160) at depth 3 the steps are 20 and 13. Rising x from 200 reads 200,
// 220, 240, 260; falling reads 200, 220, 200, 180. The copies start at (200, 120), (120, 120),
// (200, 80) and (120, 80); step R draws in colour 1 + 10R (and 41 + 10R in the second sweep).
TEST(MirroredIITest, EachPassWalksTheFourCopiesByItsDirectionsWithTheFallingRule) {
    struct Case {
        Passes passes;
        std::vector<LitPixel> expected;
        std::int16_t colourAfter;
    };
    // A falling coordinate stands at start + (2 - R) steps from step R = 1 on. Copy 2 of the
    // quarter pass falls both ways from (120, 120), so step 1 is at (140, 133), step 2 back at
    // (120, 120) and step 3 at (100, 107). The full pass makes two sweeps of four steps, hence the
    // final colour 1 + 8 * 10 = 81, and a pixel reached in both sweeps keeps the colour of the
    // second.
    const std::vector<Case> cases{
        {Passes::Quarter,
         {{220, 133, 11},
          {260, 159, 31}, // copy 1 rising both ways
          {140, 133, 11},
          {120, 120, 21},
          {100, 107, 31}, // copy 2 falling: one step out, back, beyond
          {60, 81, 0},    // where start - 3 steps would have been
          {260, 119, 31},
          {100, 67, 31}},
         41},
        {Passes::Half,
         {{180, 107, 31}, // copy 1 falling
          {140, 133, 11},
          {180, 159, 31}, // copy 2 rising
          {220, 93, 11},
          {180, 67, 31},   // copy 3 falling: one step out first
          {180, 119, 31}}, // copy 4 rising
         41},
        {Passes::Full,
         {{180, 107, 71}, // copy 2's second sweep over copy 1's first
          {100, 159, 31}, // copy 2, first sweep: x falling, y rising
          {260, 159, 71}, // copy 1, second sweep rising
          {180, 119, 71}, // copy 3, second sweep: x falling, y rising
          {100, 67, 71}}, // copy 4, second sweep falling
         81},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.passes));
        TestMachine t;
        std::int16_t colour = 1;
        drawOneFigure(t, figureSettings(c.passes, 3), {200, 120}, {260, 160}, colour);
        for (const LitPixel& pixel : c.expected)
            EXPECT_EQ(t.machine.pointColour(pixel.x, pixel.y), pixel.colour) << pixel.x << "," << pixel.y;
        EXPECT_EQ(colour, c.colourAfter);
    }
}

// Along the diagonal from (200, 120) by steps of 2, each step's start pixel keeps its own colour.
TEST(MirroredIITest, ColourClimbsByTheShiftAtEveryMultipleOfTheFrequency) {
    struct Case {
        std::int16_t frequency;
        std::vector<std::pair<int, int>> stepColours;
    };
    // The colour changes after a step whose number is a multiple of the frequency, so step 1
    // already has 11. At frequency 3 steps 0, 3, 6 up to 27 raise it ten times, which gives 101 at
    // step 30; the sign of the frequency makes no difference. At frequency 1 step 25 has 251, and
    // since 261 would pass 255, step 26 starts again from 1.
    const std::vector<Case> cases{
        {1, {{0, 1}, {1, 11}, {24, 241}, {25, 251}, {26, 1}, {30, 41}}},
        {3, {{0, 1}, {1, 11}, {3, 11}, {4, 21}, {30, 101}}},
        {-3, {{0, 1}, {1, 11}, {3, 11}, {4, 21}, {30, 101}}},
        {0, {{0, 1}, {1, 11}, {30, 11}}}, // only step 0 is a multiple of 0
        {40, {{0, 1}, {1, 11}, {30, 11}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frequency);
        // Depth 30 divides the 60 by 60 diagonal into steps of exactly 2, which the pixel
        // positions below rely on.
        SettingsRecord settings = figureSettings(Passes::Quarter, 30);
        settings.mirroredColorFrequency = c.frequency;
        TestMachine t;
        std::int16_t colour = 1;
        drawOneFigure(t, settings, {200, 120}, {260, 180}, colour);
        for (const auto& [step, expected] : c.stepColours)
            EXPECT_EQ(t.machine.pointColour(200 + 2 * step, 120 + 2 * step), expected) << step;
    }
}

// Accepts a lit pixel in the 3 by 3 block around the point, which allows for the one pixel of
// rasteriser difference.
bool litNear(const Machine& machine, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (machine.pointColour(x + dx, y + dy) > 0) return true;
    return false;
}

// The falling rule keeps a picture from being an exact mirror image, but for a figure whose x (or
// y) step is 0 the two sweeps of the full pass mirror each other across the middle column (or row).
// The rasteriser may put a mirrored pixel one off.
TEST(MirroredIITest, FullPassWithAllPatternsIsMirroredAcrossTheMiddleWhereTheStepIsZero) {
    struct Case {
        ScreenPoint end;
        bool acrossColumns;
    };
    // With x fixed at 200, copy 1 and its mirror copy at 120 each walk y once falling and once
    // rising, in opposite sweeps, so together they match. The second case does the same for rows
    // with y fixed at 120.
    for (const Case& c : {Case{{200, 180}, true}, Case{{280, 120}, false}}) {
        SCOPED_TRACE(c.acrossColumns);
        SettingsRecord settings = figureSettings(Passes::Full, 20);
        settings.mirroredPattern2 = settings.mirroredPattern3 = settings.mirroredPattern4 = 1;
        // A shift of 0 keeps every step in colour 1, so that one search for that colour finds the
        // whole figure.
        settings.mirroredColorShift = 0;
        TestMachine t;
        std::int16_t colour = 1;
        drawOneFigure(t, settings, {200, 120}, c.end, colour);
        const auto lit = testing::pixelsOfColour(t.machine, 1);
        // Without a minimum, an empty screen would pass the loop below.
        ASSERT_GT(lit.size(), 1000u);
        for (const auto& [x, y] : lit) {
            if (x == 0 || y == 0) continue; // their mirror images lie off the screen
            // The copies lie around column 160 and row 100, so the mirror image of x is 320 - x,
            // as 200 and 120 show, and not 319 - x.
            const int mirroredX = c.acrossColumns ? 320 - x : x;
            const int mirroredY = c.acrossColumns ? y : 200 - y;
            ASSERT_TRUE(litNear(t.machine, mirroredX, mirroredY)) << x << "," << y;
        }
    }
}

// Step 0 of copy 1 joins (200, 120) and (260, 180): a box has the corner (200, 180), a line not.
TEST(MirroredIITest, ShapeZeroDrawsLinesAndAnyOtherTheOutlinesOfBoxes) {
    struct Case {
        std::int16_t shape;
        bool boxes;
    };
    for (const Case& c : {Case{0, false}, Case{1, true}, Case{7, true}, Case{-1, true}}) {
        SCOPED_TRACE(c.shape);
        SettingsRecord settings = figureSettings(Passes::Quarter, 10);
        settings.mirroredShape = c.shape;
        TestMachine t;
        std::int16_t colour = 1;
        drawOneFigure(t, settings, {200, 120}, {260, 180}, colour);
        // Colour 1 belongs to step 0 alone, as later steps draw in 11 and up, so these pixels
        // prove the shape of the first step. The line between the corners passes through neither
        // (200, 180) nor (200, 150).
        EXPECT_EQ(t.machine.pointColour(200, 180), c.boxes ? 1 : 0);
        EXPECT_EQ(t.machine.pointColour(200, 150), c.boxes ? 1 : 0);
        EXPECT_EQ(t.machine.pointColour(215, 170), 0); // inside the first box, on no outline
        EXPECT_EQ(t.machine.pointColour(200, 120), 1);
    }
}

struct WatchedRun {
    std::vector<std::pair<ScreenPoint, ScreenPoint>> figures;
    std::string events; // 'f' a figure begins, a digit: the screen cleared by that choice
    int status = 0;
};

WatchedRun runFor(Program& program, double forSeconds,
                  const std::function<void(Machine&, const Frame&)>& onFrame = {}) {
    WatchedRun run;
    MirroredTrace trace;
    trace.figureBegins = [&](ScreenPoint start, ScreenPoint end) {
        run.figures.emplace_back(start, end);
        run.events += 'f';
    };
    // The event string relies on one character per clear; a choice of two digits would put it out
    // of step with the expected string.
    trace.screenCleared = [&](int choice) { run.events += std::to_string(choice); };
    TestMachine t;
    // No key is typed, so the time limit is what ends the run.
    t.frontEnd.stopAt(seconds(forSeconds));
    t.frontEnd.onFrame = onFrame;
    run.status = t.run([&](Machine& m) { runMirroredII(m, program, trace); });
    return run;
}

Program quickProgram() {
    Program program = shippedProgram();
    program.settings.mirroredDelay = 1;
    program.settings.menagerieDelay = 1;
    program.settings.mirroredDepth = 10;
    return program;
}

TEST(MirroredIITest, FiguresStartWhereTheLastEndedOnEvenPointsOfTheQuarterWithSomeStep) {
    for (const std::int16_t depth : {10, 30}) {
        Program program = quickProgram();
        program.settings.mirroredDepth = depth;
        const WatchedRun run = runFor(program, 10);
        ASSERT_GT(run.figures.size(), 20u);
        for (std::size_t i = 0; i < run.figures.size(); ++i) {
            const auto& [start, end] = run.figures[i];
            if (i > 0) {
                EXPECT_EQ(start.x, run.figures[i - 1].second.x);
                EXPECT_EQ(start.y, run.figures[i - 1].second.y);
            }
            for (const ScreenPoint p : {start, end}) {
                // Even coordinates in columns 160 to 320 and rows 100 to 200 keep both points in
                // the lower right quarter, from which the other copies are mirrored.
                EXPECT_EQ(p.x % 2, 0);
                EXPECT_EQ(p.y % 2, 0);
                EXPECT_GE(p.x, 160);
                EXPECT_LE(p.x, 320);
                EXPECT_GE(p.y, 100);
                EXPECT_LE(p.y, 200);
            }
            // A step is the distance divided by the depth in whole numbers, so at least one axis
            // must span the depth. At depth 30 a distance of 28 gives step 0 and one of 30 gives
            // step 1; with both steps 0 the figure would not move.
            EXPECT_TRUE(std::abs(start.x - end.x) >= depth || std::abs(start.y - end.y) >= depth);
        }
    }
}

TEST(MirroredIITest, ClearsAfterEveryClearAfterFiguresWithOneOfItsWipesOrAPlainClear) {
    struct Case {
        std::int16_t clearAfter;
        std::size_t figuresBetween; // 0: never
    };
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{3, 3}, Case{-2, 0}}) {
        SCOPED_TRACE(c.clearAfter);
        Program program = quickProgram();
        program.settings.mirroredClearAfter = c.clearAfter;
        program.settings.mirroredPattern2 = program.settings.mirroredPattern3 =
            program.settings.mirroredPattern4 = 0;
        program.settings.mirroredFull = program.settings.mirroredHalf = 0;
        const WatchedRun run = runFor(program, 5);
        ASSERT_GT(run.figures.size(), 12u);
        std::string expected;
        for (std::size_t figure = 1; figure <= run.figures.size(); ++figure) {
            expected += 'f';
            // For a setting of 3 this builds "fff#fff#". Settings of 0 and below give only the
            // letter f, since they mean no clearing.
            if (c.figuresBetween != 0 && figure % c.figuresBetween == 0) expected += '#';
        }
        std::string seen = run.events;
        for (char& e : seen)
            if (e != 'f') {
                EXPECT_GE(e, '1');
                EXPECT_LE(e, '6');
                e = '#';
            }
        // The time limit can fall between the start of a figure and its clear, so the last two
        // characters are left out of the comparison. More than 12 figures were required above, so
        // the subtraction cannot go below zero.
        EXPECT_EQ(seen.substr(0, expected.size() - 2), expected.substr(0, expected.size() - 2));
    }
}

// Each figure then only chooses its end point, counts and waits (the clears would still draw).
TEST(MirroredIITest, WithAllMirrorSwitchesOffNothingIsDrawn) {
    Program program = quickProgram();
    program.settings.mirroredDelay = 200;
    program.settings.mirroredQuarter = 0;
    program.settings.mirroredHalf = 0;
    program.settings.mirroredFull = 0;
    program.settings.mirroredClearAfter = 0;
    std::size_t blackAtTheEnd = 0;
    const WatchedRun run = runFor(program, 2, [&](Machine& m, const Frame& frame) {
        // Only a frame at the two second limit is counted. If none came, the count would stay 0
        // and the test would fail.
        if (frame.virtualTime >= seconds(2)) blackAtTheEnd = testing::pixelsOfColour(m, 0).size();
    });
    EXPECT_EQ(blackAtTheEnd, 320u * 200u);
    // Shows that the saver kept going through its figures, so that the black screen is not just
    // the result of a stalled run.
    EXPECT_GT(run.figures.size(), 100u);
}

TEST(MirroredIITest, FullOrHalfSwitchTurnsOnTheSmallerPassesInTheRecordInMemory) {
    struct Case {
        std::int16_t full, half, quarter;
        std::int16_t halfAfter, quarterAfter;
    };
    // Full turns on half and quarter, and half turns on quarter, but only with the value 1. In the
    // last case full is 2: it turns nothing on, and quarter stays 0 although half is 1.
    for (const Case& c : {Case{1, 0, 0, 1, 1}, Case{0, 1, 0, 1, 1}, Case{0, 0, 1, 0, 1}, Case{0, 0, 0, 0, 0},
                          Case{2, 1, 0, 1, 0}}) {
        SCOPED_TRACE(c.full * 100 + c.half * 10 + c.quarter);
        Program program = quickProgram();
        program.settings.mirroredFull = c.full;
        program.settings.mirroredHalf = c.half;
        program.settings.mirroredQuarter = c.quarter;
        // The program is passed by reference, so the saver's changes to its settings can be read
        // after the run.
        runFor(program, 0.5);
        EXPECT_EQ(program.settings.mirroredFull, c.full);
        EXPECT_EQ(program.settings.mirroredHalf, c.halfAfter);
        EXPECT_EQ(program.settings.mirroredQuarter, c.quarterAfter);
    }
}

TEST(MirroredIITest, HeldKeyEndsTheSaverWithDamagedDepthsAndFrequencies) {
    struct Case {
        std::int16_t depth;
        std::int16_t frequency;
    };
    // The quarter is 160 columns wide, so depth 160 only just allows a step of 1, while 161 and
    // 32767 allow none at all. Depth 0 and frequency 0 are the values that cannot be divided by.
    for (const Case& c : {Case{0, 1}, Case{-5, 1}, Case{32767, 1}, Case{161, 3}, Case{160, 160}, Case{20, 0},
                          Case{20, -32768}, Case{20, 32767}}) {
        SCOPED_TRACE(std::to_string(c.depth) + " " + std::to_string(c.frequency));
        Program program = quickProgram();
        program.settings.mirroredDelay = 200;
        program.settings.mirroredDepth = c.depth;
        program.settings.mirroredColorFrequency = c.frequency;
        program.settings.mirroredClearAfter = 0;
        const auto run = testing::runSaverHoldingSpace(runMirroredII, program, seconds(1), seconds(5));
        EXPECT_TRUE(run.returned);
        // An end before the first second would mean that the damaged settings, not the key, had
        // stopped the saver.
        EXPECT_GT(run.endedAt, seconds(1));
        // The limit is one frame at 70 Hz plus 10 ms, about 24 ms after the key.
        EXPECT_LT(run.endedAt, seconds(1 + 1.0 / 70 + 0.01));
    }
}

TEST(MirroredIITest, LetterAFromTheMainMenuDrawsInModeThirteenUntilAKey) {
    testing::expectLetterRunsSaverUntilAKey('a', ScreenMode::Mode13);
}

} // namespace
} // namespace drowsel
