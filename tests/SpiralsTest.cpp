/*
 * Runs the spirals saver on a test machine with virtual time, where keys and the stop time are
 * scheduled before the run starts. The frame hook watches the palette and the lit pixels as the
 * saver draws, and the rectangle spiral is also driven alone through its pass callback. A run that
 * ends by itself on a key returns -1, while one cut off by the clock returns the time limit
 * status, and the key tests depend on that difference.
 */
#include "savers/Spirals.h"

#include "core/Program.h"
#include "tests/support/TestMachine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace drowsel {
namespace {

using testing::seconds;
using testing::shippedProgram;
using testing::TestMachine;

// True only if all 256 entries match, so a palette caught halfway through a load counts as not
// being the set.
bool showsSet(const Machine& machine, const PaletteSet& set) {
    for (int entry = 0; entry < 256; ++entry)
        if (machine.paletteEntry(entry) != rgbFromColourValue(set[static_cast<std::size_t>(entry)]))
            return false;
    return true;
}

// Counts every index but 0, reading the frame as one unbroken run of width times height bytes.
long litPixels(const Frame& frame) {
    return std::count_if(frame.indices, frame.indices + frame.width * frame.height,
                         [](std::uint8_t index) { return index != 0; });
}

TEST(SpiralsTest, PaletteLeavesSetFiveOnlyWhenShiftsAreAllowed) {
    struct Case {
        std::int16_t maxShifts;
        bool leavesSetFive;
    };
    for (const Case& c : {Case{0, false}, Case{1, true}}) {
        SCOPED_TRACE(c.maxShifts);
        Program program = shippedProgram();
        program.settings.spiralsMaxShifts = c.maxShifts;
        program.settings.spiralsDelay = 1;
        program.settings.spiralsCount = 1;
        TestMachine t;
        bool leftSetFive = false;
        // Shows that the hook really looked at frames; without it, a run that checked none would
        // pass the case where set five must stay.
        int framesChecked = 0;
        // After the mode change and the first palette load, every frame is checked.
        t.frontEnd.onFrame = [&](Machine& m, const Frame& frame) {
            if (frame.virtualTime < seconds(0.2)) return;
            ++framesChecked;
            if (!showsSet(m, program.palettes.set(5))) leftSetFive = true;
            // The question is settled once set five is left, so the run ends early, with the same
            // status that the 12 s stop gives.
            if (leftSetFive) m.requestEnd(exit_status::timeLimit);
        };
        t.frontEnd.stopAt(seconds(12));
        EXPECT_EQ(t.run([&](Machine& m) { runSpirals(m, program); }), exit_status::timeLimit);
        // Only the run that keeps set five lasts the full time; the other may stop after a few
        // frames.
        if (!c.leavesSetFive) {
            EXPECT_GT(framesChecked, 500);
        }
        EXPECT_EQ(leftSetFive, c.leavesSetFive);
    }
}

TEST(SpiralsTest, RectangleSpiralRunsSixtyEightPassesWithSidesThroughZeroInTheTwentyFirst) {
    Program program = shippedProgram();
    program.settings.spiralsDelay = 1;
    TestMachine t;
    std::vector<RectangleSides> passes;
    int spiralColour = 10;
    // Starts as true so that the false expected below must come from the function.
    bool endsSaver = true;
    t.run([&](Machine& m) {
        m.selectMode(ScreenMode::Mode13);
        endsSaver = drawRectangleSpiral(m, program.settings, spiralColour,
                                        [&](const RectangleSides& sides) { passes.push_back(sides); });
    });
    EXPECT_FALSE(endsSaver);
    ASSERT_EQ(passes.size(), 68u);
    // All four sides shrink by 5 a pass: after 20 passes 100 has become 0, after 33 even 160 is
    // down to -5, and the last pass, 67 steps on, has 100 - 335 = -235.
    EXPECT_EQ(passes[0], (RectangleSides{100, 100, 160, 160}));
    EXPECT_EQ(passes[20], (RectangleSides{0, 0, 60, 60}));
    EXPECT_EQ(passes[21], (RectangleSides{-5, -5, 55, 55}));
    EXPECT_EQ(passes[33], (RectangleSides{-65, -65, -5, -5}));
    EXPECT_EQ(passes[67], (RectangleSides{-235, -235, -175, -175}));
}

TEST(SpiralsTest, RectangleSpiralTurnsInsideOutOnceItsDownSideIsNegative) {
    // The first two figures of a pass are drawn at no turn (360 left from the pass before, then 0),
    // from the middle (160, 100): right, down, left, up. The key stops the spiral straight after them.
    struct Case {
        // Counted from 1 here, unlike the indices in the test above: pass 20 has a down side of 5
        // and draws at row 100 + 5, pass 21 has 0 and lies flat on row 100, pass 22 has -5 and
        // draws at row 95.
        int pass;
        int drawnRow;
        std::vector<int> emptyRows;
    };
    for (const Case& c :
         {Case{20, 105, {95, 100 - 1}}, Case{21, 100, {95, 105}}, Case{22, 95, {105, 100 + 1}}}) {
        SCOPED_TRACE(c.pass);
        Program program = shippedProgram();
        program.settings.spiralsDelay = 1;
        TestMachine t;
        int spiralColour = 10;
        int pass = 0;
        bool endsSaver = false;
        t.run([&](Machine& m) {
            m.selectMode(ScreenMode::Mode13);
            endsSaver = drawRectangleSpiral(m, program.settings, spiralColour, [&](const RectangleSides&) {
                if (++pass != c.pass) return;
                // Earlier passes left their figures on the screen; clearing them here makes the
                // pixels sampled below belong to this pass alone.
                m.clearScreen();
                m.keyboard().press(" ");
            });
        });
        EXPECT_TRUE(endsSaver);
        EXPECT_NE(t.machine.pointColour(190, c.drawnRow), 0);
        EXPECT_NE(t.machine.pointColour(190, 100), 0); // the top or bottom edge runs along the middle
        for (int row : c.emptyRows) EXPECT_EQ(t.machine.pointColour(190, row), 0) << "row " << row;
    }
}

TEST(SpiralsTest, ShortKeyEndsOnlyThePatternAndAHeldKeyEndsTheSaver) {
    // At this pace even the quickest rosette (15 rings of 61 triangles) lasts beyond 1.8 s.
    Program program = shippedProgram();
    program.settings.spiralsMaxShifts = 0; // no poll between the rosette and the wipe
    program.settings.spiralsDelay = 2000;
    {
        // The rosette fills much of the screen; the wipe leaves it nearly empty for the next pattern.
        TestMachine t;
        // -1 marks that no frame has been seen since the key; the first one at or after 0.5 s
        // replaces it.
        long litWhenKeyed = -1;
        // Starts at the full 320 x 200 pixels, so the first count taken always lowers it or equals
        // it.
        long fewestLitAfterKey = 64000;
        long litAtEnd = 0;
        t.frontEnd.typeAt(seconds(0.5), " ");
        t.frontEnd.onFrame = [&](Machine&, const Frame& frame) {
            if (frame.virtualTime < seconds(0.5)) return;
            litAtEnd = litPixels(frame);
            if (litWhenKeyed < 0) litWhenKeyed = litAtEnd;
            // Only the half second after the key counts for the wipe; later frames already hold
            // new drawing.
            if (frame.virtualTime < seconds(1)) fewestLitAfterKey = std::min(fewestLitAfterKey, litAtEnd);
        };
        t.frontEnd.stopAt(seconds(4));
        EXPECT_EQ(t.run([&](Machine& m) { runSpirals(m, program); }), exit_status::timeLimit);
        EXPECT_GT(litWhenKeyed, 2000);
        EXPECT_LT(fewestLitAfterKey, litWhenKeyed / 10) << "the rosette was not wiped soon after the key";
        EXPECT_GT(litAtEnd, fewestLitAfterKey) << "the small spirals never began";
    }
    {
        TestMachine t;
        // A held key is imitated by a press every 0.05 s, so another one is waiting whenever the
        // saver polls again after the first.
        for (double at = 0.5; at < 3; at += 0.05) t.frontEnd.typeAt(seconds(at), " ");
        t.frontEnd.stopAt(seconds(4));
        EXPECT_EQ(t.run([&](Machine& m) { runSpirals(m, program); }), -1);
        EXPECT_LT(t.machine.now(), seconds(1));
    }
}

TEST(SpiralsTest, HeldKeyEndsTheSaverWithinASecondWhateverTheSettings) {
    struct Case {
        std::int16_t count;
        std::int16_t maxShifts;
        std::int16_t delay;
    };
    // Zero, negative and largest 16-bit settings, and a long delay, must neither trap the saver in
    // a loop nor keep it from polling.
    for (const Case& c : {Case{0, 0, 0}, Case{-32768, -5, -1}, Case{32767, 32767, 1}, Case{1, 100, 32000}}) {
        SCOPED_TRACE(c.count);
        Program program = shippedProgram();
        program.settings.spiralsCount = c.count;
        program.settings.spiralsMaxShifts = c.maxShifts;
        program.settings.spiralsDelay = c.delay;
        TestMachine t;
        // The presses go on until the stop time, so a saver that ignored them would end with the
        // time limit status instead of -1.
        for (double at = 3; at < 5; at += 0.05) t.frontEnd.typeAt(seconds(at), " ");
        t.frontEnd.stopAt(seconds(5));
        EXPECT_EQ(t.run([&](Machine& m) { runSpirals(m, program); }), -1);
        EXPECT_LT(t.machine.now(), seconds(4));
    }
}

} // namespace
} // namespace drowsel
