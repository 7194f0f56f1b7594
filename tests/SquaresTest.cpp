/*
 * Checks the squares saver at three levels: single patterns drawn alone on a fresh screen, the
 * palette jump by itself, and whole runs watched through trace callbacks. The running colour is
 * passed by reference into each pattern and comes back advanced, which lets a test count the boxes
 * drawn. Whole runs end either by a scheduled stop or by repeated key presses, and the result
 * tells which.
 */
#include "savers/Squares.h"

#include "core/Program.h"
#include "tests/support/TestMachine.h"

#include <gtest/gtest.h>

#include <optional>

namespace drowsel {
namespace {

using testing::seconds;
using testing::shippedProgram;
using testing::TestMachine;

// All four edges are inclusive: the full mode 13 screen is 0, 0, 319, 199.
struct Area {
    int left;
    int top;
    int right;
    int bottom;
};

constexpr int backdrop = 9; // painted first, so that the black patterns show what they erase

// Decides what the screen is filled with beforehand and which colour counts as untouched: black
// for Draws and DrawsNothing, the backdrop for Erases.
enum class Effect { Draws, Erases, DrawsNothing };

struct PatternCase {
    int pattern;
    Effect effect;
    std::optional<Area> within; // where every pixel it draws must lie, where that is fixed
};

long pixelsShowing(const Machine& machine, int colour) {
    long count = 0;
    for (int y = 0; y < machine.height(); ++y)
        for (int x = 0; x < machine.width(); ++x) count += machine.pointColour(x, y) == colour;
    return count;
}

// Runs one pattern from the given colour on a fresh mode 13 screen; returns whether it saw a key.
bool drawAlone(TestMachine& t, Program& program, int pattern, int& colour, bool backdropFirst) {
    // Starts as true, so a run that never reached the pattern cannot pass for one that saw no key.
    bool keySeen = true;
    t.run([&](Machine& m) {
        m.selectMode(ScreenMode::Mode13);
        if (backdropFirst) m.line(0, 0, 319, 199, backdrop, BoxStyle::FilledBox);
        keySeen = drawSquaresPattern(m, program, pattern, colour);
    });
    return keySeen;
}

TEST(SquaresTest, EveryPatternDrawsOnItsOwnAndTheGridsStayInTheirFrame) {
    const std::vector<PatternCase> cases{
        {1, Effect::Draws, Area{10, 10, 309, 189}},
        {2, Effect::Draws, Area{10, 10, 309, 189}},
        {3, Effect::Draws, Area{10, 10, 309, 189}},
        {4, Effect::Erases, {}},
        {5, Effect::Draws, {}},
        {6, Effect::Draws, {}},
        {7, Effect::Draws, {}},
        {8, Effect::Draws, {}},
        {9, Effect::Draws, {}},
        {10, Effect::Draws, {}},
        {11, Effect::Draws, {}},
        {12, Effect::Draws, {}},
        {13, Effect::Draws, {}},
        {14, Effect::Draws, Area{0, 0, 319, 199}},
        {15, Effect::Draws, {}},
        {16, Effect::Erases, {}},
        {17, Effect::Draws, {}},
        {18, Effect::Draws, {}},
        {19, Effect::Draws, {}},
        {20, Effect::DrawsNothing, {}},
    };
    for (const PatternCase& c : cases) {
        SCOPED_TRACE(c.pattern);
        Program program = shippedProgram();
        program.settings.squaresDelay = 1;
        // With the ship not allowed, pattern 20 has nothing to draw, which is the DrawsNothing
        // case.
        program.settings.squaresShipAllowed = 0;
        TestMachine t;
        int colour = 7;
        const bool erases = c.effect == Effect::Erases;
        EXPECT_FALSE(drawAlone(t, program, c.pattern, colour, erases));
        // Pixels still in the starting colour; a pattern that draws or erases must have changed
        // more than 100 of the 64000.
        const long unchanged = pixelsShowing(t.machine, erases ? backdrop : 0);
        const long wholeScreen = 320 * 200;
        if (c.effect == Effect::DrawsNothing) {
            EXPECT_EQ(unchanged, wholeScreen);
        } else {
            EXPECT_LT(unchanged, wholeScreen - 100);
        }
        if (c.within) {
            for (int y = 0; y < 200; ++y)
                for (int x = 0; x < 320; ++x)
                    if (t.machine.pointColour(x, y) != 0) {
                        // ASSERT ends the test at the first stray pixel, where EXPECT could report
                        // thousands; patterns later in the list are then not tried.
                        ASSERT_GE(x, c.within->left) << x << "," << y;
                        ASSERT_LE(x, c.within->right) << x << "," << y;
                        ASSERT_GE(y, c.within->top) << x << "," << y;
                        ASSERT_LE(y, c.within->bottom) << x << "," << y;
                    }
        }
    }
}

TEST(SquaresTest, GridPatternsStepTheRunningColourOncePerBox) {
    // 540 boxes by 6 below 249 from 7: 7, 13, ... 247, 253, then 1, 7, ...; 53521 boxes by 5 below 250.
    struct Case {
        int pattern;
        int boxes;
        int step;
        int limit;
    };
    for (const Case& c : {Case{1, 540, 6, 249}, Case{2, 2160, 6, 249}, Case{3, 53521, 5, 250}}) {
        SCOPED_TRACE(c.pattern);
        Program program = shippedProgram();
        program.settings.squaresDelay = 1;
        TestMachine t;
        int colour = 7;
        drawAlone(t, program, c.pattern, colour, false);
        int expected = 7;
        // The limit is tested before the step, so the colour can pass it once: 247 is below 249
        // and becomes 253, which then goes to 1. Pattern 1 reaches 1 after 42 boxes, repeats every
        // 43 from there, and so ends its 540 boxes at 151.
        for (int box = 0; box < c.boxes; ++box) expected = expected < c.limit ? expected + c.step : 1;
        EXPECT_EQ(colour, expected);
        EXPECT_EQ(t.machine.pointColour(10, 10), 7); // the first box, in the colour it was given
    }
}

TEST(SquaresTest, FinestGridIsSeenBeingDrawnOverAboutASecondAndAHalf) {
    // 53521 boxes with no wait: the drawing itself paces it, row by row, across many frames.
    Program program = shippedProgram();
    TestMachine t;
    int colour = 7;
    drawAlone(t, program, 3, colour, false);
    EXPECT_GT(t.machine.now(), seconds(1));
    // Time alone would also pass if the whole grid appeared at once after a pause; the count of
    // changed frames shows that it grows.
    EXPECT_GT(t.frontEnd.framesChanged, 70);
}

TEST(SquaresTest, ShipPatternFliesOnlyWhenAllowed) {
    // Only exactly 1 allows the flight; 2 is there to show that other non-zero values do not.
    for (const std::int16_t allowed : {0, 1, 2}) {
        SCOPED_TRACE(allowed);
        Program program = shippedProgram();
        program.settings.squaresShipAllowed = allowed;
        TestMachine t;
        bool saucerSeen = false;
        t.frontEnd.onFrame = [&](Machine& m, const Frame&) {
            // 197 is the colour of the saucer's body. It has to be looked for in every frame,
            // since the flight leaves the body black.
            if (pixelsShowing(m, 197) > 0) saucerSeen = true;
        };
        int colour = 7;
        drawAlone(t, program, 20, colour, false);
        EXPECT_EQ(saucerSeen, allowed == 1);
    }
}

TEST(SquaresTest, PaletteJumpsAlwaysLeaveTheCurrentSetAndNameTheSetApplied) {
    Program program = shippedProgram();
    TestMachine t;
    t.run([&](Machine& m) {
        m.selectMode(ScreenMode::Mode13);
        applyPaletteSet(m, program.palettes, 5);
        // Both numbers start at the set just applied; every jump must change the current one and
        // leave the requested one equal to it.
        std::int32_t requested = 5;
        std::int32_t current = 5;
        // Seven slots let the sets 1 to 6 be used as indices directly.
        std::array<int, 7> landedOn{};
        for (int jump = 0; jump < 300; ++jump) {
            const std::int32_t before = current;
            shiftToDifferentSet(m, program, requested, current);
            ASSERT_NE(current, before);
            ASSERT_EQ(requested, current);
            ASSERT_EQ(m.paletteEntry(100), rgbFromColourValue(program.palettes.set(current)[100]));
            ++landedOn[static_cast<std::size_t>(current)];
        }
        // 300 jumps over six sets make about 50 landings each, so more than 20 leaves room for
        // chance while still catching a set that is hardly ever chosen.
        for (int set = 1; set <= 6; ++set) EXPECT_GT(landedOn[static_cast<std::size_t>(set)], 20) << set;
    });
}

// Filled in by the trace callbacks of one run. The flag starts as true and can only be cleared, so
// it means something only after at least two patterns have begun.
struct RunCount {
    int patterns = 0;
    int wipes = 0;
    bool wipedAfterEveryPattern = true;
};

RunCount countWipes(Program& program, double startTime, double forSeconds) {
    TestMachine t(std::filesystem::temp_directory_path(), startTime);
    RunCount count;
    SquaresTrace trace;
    trace.patternBegins = [&](int) {
        // When a pattern begins, each earlier one should have had its wipe. After pattern, wipe,
        // pattern, the next begin finds 2 patterns against 1 wipe and clears the flag. A last
        // pattern cut off by the stop time is not held against the run, because nothing begins
        // after it.
        if (count.patterns > count.wipes) count.wipedAfterEveryPattern = false;
        ++count.patterns;
    };
    trace.wipeBegins = [&](int wipe) {
        EXPECT_GE(wipe, 1);
        EXPECT_LE(wipe, 5);
        ++count.wipes;
    };
    t.frontEnd.stopAt(seconds(forSeconds));
    t.run([&](Machine& m) { runSquares(m, program, trace); });
    return count;
}

TEST(SquaresTest, ClearRateZeroNeverWipesAndClearRateOneWipesNeverOrAfterEveryPattern) {
    Program program = shippedProgram();
    program.settings.squaresDelay = 1;
    program.settings.menagerieDelay = 1;
    program.settings.squaresShipAllowed = 0;
    program.settings.squaresClearRate = 0;
    const RunCount neverCleared = countWipes(program, 36000, 20);
    EXPECT_GT(neverCleared.patterns, 10);
    EXPECT_EQ(neverCleared.wipes, 0);

    program.settings.squaresClearRate = 1;
    int runsWiped = 0;
    int runsNeverWiped = 0;
    // Only the start time of the clock changes between these six runs; it must be enough to bring
    // out both outcomes.
    for (double start = 36000; start < 36006; ++start) {
        const RunCount count = countWipes(program, start, 8);
        // The flag needs a second pattern to be tested at all, so a shorter run would prove
        // nothing.
        ASSERT_GT(count.patterns, 2);
        // The choice holds for a whole run: either no wipe at all, or one after every pattern,
        // never a mixture.
        if (count.wipes == 0) {
            ++runsNeverWiped;
        } else {
            EXPECT_TRUE(count.wipedAfterEveryPattern);
            ++runsWiped;
        }
    }
    EXPECT_GT(runsWiped, 0);
    EXPECT_GT(runsNeverWiped, 0);
}

TEST(SquaresTest, HeldKeyEndsTheSaverEvenWithDamagedSettings) {
    struct Case {
        std::int16_t clearRate;
        std::int16_t maxShifts;
        std::int16_t delay;
        // Seconds allowed between the first key press, at 2 s, and the end of the saver.
        double withinSeconds;
    };
    // 32000 palette jumps without a poll take about 82 s of virtual time before the key is seen.
    for (const Case& c :
         {Case{-5, -3, -1, 1}, Case{0, 0, 0, 1}, Case{32767, 1, 300, 1}, Case{1, 32000, 1, 100}}) {
        SCOPED_TRACE(c.maxShifts);
        Program program = shippedProgram();
        program.settings.squaresClearRate = c.clearRate;
        program.settings.squaresMaxShifts = c.maxShifts;
        program.settings.squaresDelay = c.delay;
        TestMachine t;
        // Presses and stop time reach one second beyond the allowed time, so a late end shows up
        // as late and is not cut off at the limit.
        for (double at = 2; at < 2 + c.withinSeconds + 1; at += 0.05) t.frontEnd.typeAt(seconds(at), " ");
        t.frontEnd.stopAt(seconds(2 + c.withinSeconds + 1));
        EXPECT_EQ(t.run([&](Machine& m) { runSquares(m, program); }), -1);
        EXPECT_LT(t.machine.now(), seconds(2 + c.withinSeconds));
    }
}

} // namespace
} // namespace drowsel
