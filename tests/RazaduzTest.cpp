/*
 * Checks the Razaduz saver through its trace callbacks, which report each line drawn, each fly-by
 * and each palette shift. WatchedRun sorts the lines into sweeps around the four sides of the
 * screen and keeps the events in order, and the tests compare these with values worked out from
 * the settings. Tests that need something else replace a callback before calling run, because the
 * saver receives the trace at that point.
 */
#include "savers/Razaduz.h"

#include "core/Program.h"
#include "tests/support/MenuLetterRun.h"
#include "tests/support/SaverRun.h"
#include "tests/support/TestMachine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace drowsel {
namespace {

using testing::seconds;
using testing::shippedProgram;
using testing::TestMachine;

// Starts from the shipped settings with a short delay and without ships or palette shifts, so each
// test switches on only what it examines. A step of 20 makes a sweep of 17 + 11 + 17 + 11 = 56
// lines.
Program quickProgram() {
    Program program = shippedProgram();
    program.settings.prismDelay = 1;
    program.settings.prismShipRate = 0;
    program.settings.prismShiftRate = 0;
    program.settings.prismStep = 20;
    return program;
}

// The lines of each sweep, in the order drawn; the last sweep may be cut short.
struct Sweeps {
    std::vector<std::vector<FanLine>> lines;
    std::string events; // 's' a fly-by, 'p' a palette shift, '|' the start of a sweep
};

// The callbacks capture this object's address, so a WatchedRun must stay where it was built and
// must not be copied or moved.
struct WatchedRun {
    TestMachine t;
    Sweeps sweeps;
    RazaduzTrace trace;
    int previousSide = 0;

    WatchedRun() {
        trace.lineDrawn = [this](const FanLine& line) {
            // Sides run from 1 to 4, so a falling number, such as 4 to 1, opens a new sweep. The
            // very first line does not fall, since previousSide starts at 0, and is caught by the
            // empty list instead.
            if (line.side < previousSide || sweeps.lines.empty()) {
                sweeps.lines.emplace_back();
                sweeps.events += '|';
            }
            previousSide = line.side;
            sweeps.lines.back().push_back(line);
        };
        trace.shipFlies = [this] { sweeps.events += 's'; };
        trace.paletteShifts = [this](int) { sweeps.events += 'p'; };
    }

    int run(Program& program, double forSeconds) {
        t.frontEnd.stopAt(seconds(forSeconds));
        return t.run([&](Machine& m) { runRazaduz(m, program, trace); });
    }
};

std::vector<int> bordersOfSide(const std::vector<FanLine>& sweep, int side) {
    std::vector<int> borders;
    // Along sides 1 and 3 the x coordinate moves, along sides 2 and 4 the y coordinate.
    for (const FanLine& line : sweep)
        if (line.side == side) borders.push_back(side == 1 || side == 3 ? line.borderX : line.borderY);
    return borders;
}

// Counts in either direction and includes the last value only if the step lands on it: 0 to 320 by
// 7 stops at 315 after 46 values, and 320 down to 0 by 7 stops at 5. The step must not be 0.
std::vector<int> countFrom(int first, int last, int step) {
    std::vector<int> values;
    for (int v = first; step > 0 ? v <= last : v >= last; v += step) values.push_back(v);
    return values;
}

TEST(RazaduzTest, EachSideRunsFromItsCornerByTheStepClockwise) {
    struct Case {
        std::int16_t step;
        int drawnStep; // a step below 1 would never end a side
        std::size_t topLines;
        std::size_t rightLines;
    };
    for (const Case& c :
         {Case{20, 20, 17, 11}, Case{7, 7, 46, 29}, Case{0, 1, 321, 201}, Case{-5, 1, 321, 201}}) {
        SCOPED_TRACE(c.step);
        Program program = quickProgram();
        program.settings.prismStep = c.step;
        WatchedRun watched;
        watched.run(program, 3);
        // A second sweep proves that the first one was drawn to its end and can be compared whole.
        ASSERT_GE(watched.sweeps.lines.size(), 2u);
        const auto& sweep = watched.sweeps.lines.front();
        const int s = c.drawnStep;
        EXPECT_EQ(bordersOfSide(sweep, 1).size(), c.topLines);
        EXPECT_EQ(bordersOfSide(sweep, 2).size(), c.rightLines);
        EXPECT_EQ(bordersOfSide(sweep, 1), countFrom(0, 320, s));
        EXPECT_EQ(bordersOfSide(sweep, 2), countFrom(0, 200, s));
        EXPECT_EQ(bordersOfSide(sweep, 3), countFrom(320, 0, -s));
        EXPECT_EQ(bordersOfSide(sweep, 4), countFrom(200, 0, -s));
        for (const FanLine& line : sweep) {
            ASSERT_EQ(line.centreX, sweep.front().centreX);
            ASSERT_EQ(line.centreY, sweep.front().centreY);
        }
    }
}

TEST(RazaduzTest, LinesAreDrawnFromTheCentreToTheBorderInTheirColour) {
    Program program = quickProgram();
    WatchedRun watched;
    int checked = 0;
    watched.trace.lineDrawn = [&](const FanLine& line) {
        ++checked;
        // Colour 256 does not fit a one-byte pixel and shows as 0.
        const int shown = line.colour % 256;
        ASSERT_EQ(watched.t.machine.pointColour(line.centreX, line.centreY), shown);
        // Border coordinates reach 320 and 200, one past the last column and row of the 320 by 200
        // screen, where there is no pixel to read.
        if (line.borderX < 320 && line.borderY < 200) {
            ASSERT_EQ(watched.t.machine.pointColour(line.borderX, line.borderY), shown);
        }
    };
    watched.run(program, 1);
    // Without this count the test would pass even if no line were ever drawn.
    EXPECT_GT(checked, 500);
}

// From the first fall back to 1 the colour climbs by `increment` every `every` lines up to
// `highest`, and then starts again at 1; the line counter runs on across sweeps.
TEST(RazaduzTest, ColourStepsByTheRateAndFallsBackToOne) {
    struct Case {
        std::int16_t rate;
        int increment;
        int every;
        int highest;
    };
    for (const Case& c :
         {Case{30, 30, 30, 241}, Case{3, 3, 3, 253}, Case{-1, 1, 1, 254}, Case{-3, 1, 3, 254}}) {
        SCOPED_TRACE(c.rate);
        Program program = quickProgram();
        program.settings.prismColorRate = c.rate;
        std::vector<int> colours;
        WatchedRun watched;
        watched.trace.lineDrawn = [&](const FanLine& line) { colours.push_back(line.colour); };
        watched.run(program, 4);
        std::size_t i = 1;
        while (i < colours.size() && !(colours[i] == 1 && colours[i - 1] != 1)) ++i;
        // Lines in one full climb. For rate 30 that is (241 - 1) / 30 + 1 = 9 colours of 30 lines
        // each, 270 in all; for rate -3 it is 254 colours of 3 lines each, 762 in all.
        const std::size_t cycleLines = static_cast<std::size_t>((c.highest - 1) / c.increment + 1) * c.every;
        ASSERT_GT(colours.size(), i + 2 * cycleLines);
        for (std::size_t line = 0; line < 2 * cycleLines; ++line) {
            const std::size_t climbs = line / static_cast<std::size_t>(c.every);
            const int expected = 1 + static_cast<int>(climbs % (cycleLines / c.every)) * c.increment;
            ASSERT_EQ(colours[i + line], expected) << line;
        }
        EXPECT_EQ(colours[i + cycleLines - 1], c.highest);
    }
}

TEST(RazaduzTest, ColourRateZeroDrawsEachSweepInOneColourAndEveryOtherInBlack) {
    Program program = quickProgram();
    program.settings.prismColorRate = 0;
    program.settings.prismShiftRate = 2; // ignored with colour stepping off
    WatchedRun watched;
    watched.run(program, 3);
    const auto& sweeps = watched.sweeps.lines;
    ASSERT_GT(sweeps.size(), 6u);
    EXPECT_EQ(watched.sweeps.events.find('p'), std::string::npos);
    // Leaves out the last sweep, which the time limit may have cut short. Sweeps are numbered from
    // 1 here, so n = 1 is the second sweep and must be black.
    for (std::size_t n = 0; n + 1 < sweeps.size(); ++n) {
        SCOPED_TRACE(n + 1);
        for (const FanLine& line : sweeps[n]) ASSERT_EQ(line.colour, sweeps[n].front().colour);
        // The random colours run 1 to 256, so only the even sweeps draw in colour 0.
        EXPECT_EQ(sweeps[n].front().colour == 0, (n + 1) % 2 == 0);
    }
}

TEST(RazaduzTest, ShipFliesAtTheStartOfEveryRateThSweep) {
    struct Case {
        std::int16_t rate;
        std::string expected;
    };
    // At rate 3 the ship comes before the third and the sixth sweep, and at rate 1 before every
    // sweep.
    for (const Case& c : {Case{0, "||||||||"}, Case{1, "s|s|s|s|s|"}, Case{3, "||s|||s|||"}}) {
        SCOPED_TRACE(c.rate);
        Program program = quickProgram();
        program.settings.prismShipRate = c.rate;
        WatchedRun watched;
        watched.run(program, 6);
        ASSERT_GE(watched.sweeps.events.size(), c.expected.size());
        // A fly-by comes before the first line of its sweep, which marks the sweep.
        EXPECT_EQ(watched.sweeps.events.substr(0, c.expected.size()), c.expected);
    }
}

// The shift counter counts on past 6, so any rate shifts the palette after every that many sweeps.
TEST(RazaduzTest, PaletteStartsOnTheSetAfterTheRateAndShiftsToADifferentSetEveryRateSweeps) {
    struct Case {
        std::int16_t shiftRate;
        std::int16_t colourRate;
        int firstSet;
        std::size_t sweepsPerShift; // 0: never
    };
    for (const Case& c :
         {Case{0, 3, 4, 0}, Case{2, 3, 3, 2}, Case{6, 3, 1, 6}, Case{10, 3, 6, 10}, Case{2, 0, 4, 0}}) {
        SCOPED_TRACE(c.shiftRate);
        Program program = quickProgram();
        program.settings.prismShiftRate = c.shiftRate;
        program.settings.prismColorRate = c.colourRate;
        // A step of 40 cuts a sweep to 9 + 6 + 9 + 6 = 30 lines, so that more than 25 sweeps fit
        // into the run and even rate 10 shifts twice.
        program.settings.prismStep = 40;
        WatchedRun watched;
        std::vector<Rgb6> paletteAtSweep;
        // Keeps WatchedRun's own handler, because the replacement still needs it to split the
        // lines into sweeps. A grown sweep list then marks the first line of a sweep, the moment
        // at which the palette is sampled.
        const auto sweepOpens = watched.trace.lineDrawn;
        watched.trace.lineDrawn = [&](const FanLine& line) {
            const std::size_t before = watched.sweeps.lines.size();
            sweepOpens(line);
            if (watched.sweeps.lines.size() != before)
                paletteAtSweep.push_back(watched.t.machine.paletteEntry(100));
        };
        watched.run(program, 3);
        ASSERT_GT(paletteAtSweep.size(), 25u);
        // Entry 100 stands for the whole palette, so the check relies on successive sets differing
        // in that entry.
        EXPECT_EQ(paletteAtSweep.front(), rgbFromColourValue(program.palettes.set(c.firstSet)[100]));
        for (std::size_t sweep = 1; sweep < paletteAtSweep.size(); ++sweep) {
            SCOPED_TRACE(sweep);
            const bool shifts = c.sweepsPerShift != 0 && sweep % c.sweepsPerShift == 0;
            EXPECT_EQ(paletteAtSweep[sweep] != paletteAtSweep[sweep - 1], shifts);
        }
    }
}

TEST(RazaduzTest, HeldKeyEndsTheSaverWithinALineWhateverTheSettings) {
    struct Case {
        std::int16_t step;
        std::int16_t colourRate;
        std::int16_t delay;
    };
    // The cases include both ends of the 16-bit range. -32768 needs care because its positive
    // counterpart does not fit in 16 bits.
    for (const Case& c :
         {Case{4, 3, 300}, Case{0, -32768, 32767}, Case{-32768, 32767, -5}, Case{32767, 0, 1}}) {
        SCOPED_TRACE(c.step);
        Program program = quickProgram();
        program.settings.prismStep = c.step;
        program.settings.prismColorRate = c.colourRate;
        program.settings.prismDelay = c.delay;
        const auto run = testing::runSaverHoldingSpace(runRazaduz, program, seconds(1), seconds(5));
        EXPECT_TRUE(run.returned);
        // One line with its wait of up to 32767 passes follows the frame that typed the key.
        EXPECT_GT(run.endedAt, seconds(1));
        // One frame at 70 Hz is about 0.014 s, so with the 0.04 s allowed for the line the saver
        // must be back by about 1.054 s.
        EXPECT_LT(run.endedAt, seconds(1 + 1.0 / 70 + 0.04));
    }
}

TEST(RazaduzTest, LetterJFromTheMainMenuDrawsInModeThirteenUntilAKey) {
    testing::expectLetterRunsSaverUntilAKey('j', ScreenMode::Mode13);
}

} // namespace
} // namespace drowsel
