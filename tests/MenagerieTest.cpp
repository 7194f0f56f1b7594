/*
 * Checks the Menagerie show and its single scenes on a simulated machine by reading trace
 * callbacks, pixels and palette entries. Most show tests go through watchCycles, which turns the
 * callbacks into one Cycle record per cycle: the scene callback appends a record and the later
 * ones fill in the last record, so a scene has to be reported before its shifts, ship and wipe.
 * The scene tests call runMenagerieScene directly and select the screen mode themselves first. A
 * status of -1 means that the code under test returned by itself, not that the time limit stopped
 * it.
 */
#include "savers/Menagerie.h"
#include "savers/MenagerieScenes.h"

#include "core/Program.h"
#include "tests/support/ScreenProbe.h"
#include "tests/support/TestMachine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace drowsel {
namespace {

using testing::seconds;
using testing::shippedProgram;
using testing::TestMachine;

// A quick show: every pause one pass, no ship, no shifts, scenes and wipes in sequence.
Program quickProgram() {
    Program program = shippedProgram();
    program.settings.menagerieDelay = 1;
    program.settings.spiralsDelay = 1;
    program.settings.menagerieOrder = 0;
    // Mode 2 takes the wipes in sequence; the random-order test sets mode 1 to have them drawn
    // instead.
    program.settings.menagerieClearMode = 2;
    program.settings.menagerieMaxShifts = 0;
    program.settings.menagerieShipEnabled = 0;
    return program;
}

// What the driver did in each cycle, in order.
struct Cycle {
    int scene = 0;
    int shifts = 0;
    bool ship = false;
    // Stays -1 until a wipe is reported, which keeps "nothing reported yet" apart from 0, the
    // report of a cycle that runs no wipe.
    int wipe = -1;
};

// Runs the driver for `cycles` cycles. A key is typed as each scene begins, so that the scene stops
// at its first poll and uses the key up; the driver's own polls then find none. A draw of no scene
// gets no key, which would end the show.
std::vector<Cycle> watchCycles(Program& program, int cycles, TestMachine& t) {
    std::vector<Cycle> seen;
    MenagerieTrace trace;
    trace.sceneBegins = [&](int scene) {
        // The run ends at the start of the cycle after the last wanted one, so that the last
        // record has already got its shifts, ship and wipe. For 13 cycles that is the fourteenth
        // call, which adds no record.
        if (static_cast<int>(seen.size()) == cycles) {
            t.machine.requestEnd(exit_status::timeLimit);
            return;
        }
        seen.push_back({scene});
        if (scene >= 1 && scene <= menagerieSceneCount) t.machine.keyboard().press(" ");
    };
    trace.paletteShifted = [&](std::int32_t requested) {
        EXPECT_GE(requested, 1);
        EXPECT_LE(requested, 6);
        ++seen.back().shifts;
    };
    trace.shipFlies = [&] {
        EXPECT_EQ(seen.back().wipe, -1) << "the ship flies before the wipe";
        seen.back().ship = true;
    };
    trace.wipeBegins = [&](int wipe) { seen.back().wipe = wipe; };
    // The limit status comes from the scene callback's own request. If a leftover key ended the
    // show early, runMenagerie would return and the status would be -1.
    EXPECT_EQ(t.run([&](Machine& m) { runMenagerie(m, program, trace); }), exit_status::timeLimit);
    return seen;
}

std::vector<Cycle> watchCycles(Program& program, int cycles) {
    TestMachine t;
    return watchCycles(program, cycles, t);
}

// The 13 scenes start over at cycle 14. Scene 8 reports 999 instead of a wipe, and the wipe
// sequence then restarts at 1, so cycle 9 pairs scene 9 with wipe 1, and wipe 8 is first reached
// in cycle 16.
TEST(MenagerieTest, SequentialScenesAndWipesGoInStepUntilThePulsingRingsWhichGetNoWipe) {
    Program program = quickProgram();
    const auto cycles = watchCycles(program, 16);
    // Must stop the test on a mismatch, because the loop indexes the two 16-entry lists by cycle.
    ASSERT_EQ(cycles.size(), 16u);
    const std::vector<int> scenes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1, 2, 3};
    const std::vector<int> wipes{1, 2, 3, 4, 5, 6, 7, 999, 1, 2, 3, 4, 5, 6, 7, 8};
    for (std::size_t i = 0; i < cycles.size(); ++i) {
        EXPECT_EQ(cycles[i].scene, scenes[i]) << "cycle " << i + 1;
        EXPECT_EQ(cycles[i].wipe, wipes[i]) << "cycle " << i + 1;
    }
}

TEST(MenagerieTest, ClearModesOtherThanOneOrTwoRunNoWipe) {
    for (const std::int16_t mode : {0, 3, -1}) {
        SCOPED_TRACE(mode);
        Program program = quickProgram();
        program.settings.menagerieClearMode = mode;
        // Ten cycles in sequence include scene 8, so both reports are seen: 999 after the rings
        // and 0 after the other scenes.
        for (const Cycle& cycle : watchCycles(program, 10)) EXPECT_EQ(cycle.wipe, cycle.scene == 8 ? 999 : 0);
    }
}

TEST(MenagerieTest, ShiftCountsStayWithinTheMaximumAndStopAfterBlocksAndRings) {
    struct Case {
        std::int16_t maxShifts;
        int fewest;
        int most;
    };
    // A negative maximum acts like 0, while a positive one gives at least one shift: with 4, a
    // cycle may have 1 to 4. Thirteen cycles in sequence show each scene once, including 3 and 8,
    // which get no shifts whatever the maximum.
    for (const Case& c : {Case{0, 0, 0}, Case{-7, 0, 0}, Case{1, 1, 1}, Case{4, 1, 4}}) {
        SCOPED_TRACE(c.maxShifts);
        Program program = quickProgram();
        program.settings.menagerieMaxShifts = c.maxShifts;
        for (const Cycle& cycle : watchCycles(program, 13)) {
            SCOPED_TRACE(cycle.scene);
            if (cycle.scene == 3 || cycle.scene == 8) {
                EXPECT_EQ(cycle.shifts, 0);
            } else {
                EXPECT_GE(cycle.shifts, c.fewest);
                EXPECT_LE(cycle.shifts, c.most);
            }
        }
    }
}

TEST(MenagerieTest, ShipFliesEveryIntervalCyclesOnlyWhenEnabled) {
    struct Case {
        std::int16_t enabled;
        std::int16_t interval;
        std::vector<int> shipCycles;
    };
    // The ship flies in the cycles whose number is a multiple of the interval, so interval 5 gives
    // cycles 5 and 10 out of 13. Only the value 1 enables it, which is why 2 is tried, and an
    // interval of 0 or less means no flight.
    for (const Case& c : {Case{1, 3, {3, 6, 9, 12}}, Case{1, 5, {5, 10}}, Case{0, 3, {}}, Case{2, 3, {}},
                          Case{1, 0, {}}, Case{1, -4, {}}}) {
        SCOPED_TRACE(c.interval);
        Program program = quickProgram();
        program.settings.menagerieShipEnabled = c.enabled;
        program.settings.menagerieShipInterval = c.interval;
        const auto cycles = watchCycles(program, 13);
        std::vector<int> shipCycles;
        for (std::size_t i = 0; i < cycles.size(); ++i)
            if (cycles[i].ship) shipCycles.push_back(static_cast<int>(i) + 1);
        EXPECT_EQ(shipCycles, c.shipCycles);
    }
}

TEST(MenagerieTest, RandomOrderNeverRepeatsAChoiceAndSometimesDrawsNone) {
    Program program = quickProgram();
    program.settings.menagerieOrder = 1;
    program.settings.menagerieClearMode = 1;
    const auto cycles = watchCycles(program, 150);
    ASSERT_EQ(cycles.size(), 150u);
    // One entry more than the highest choice, so that scenes 1 to 14 and wipes 1 to 11 index the
    // counters directly; entry 0 stays unused.
    std::vector<int> scenesSeen(15, 0);
    std::vector<int> wipesSeen(12, 0);
    for (std::size_t i = 0; i < cycles.size(); ++i) {
        const Cycle& cycle = cycles[i];
        ASSERT_GE(cycle.scene, 1);
        ASSERT_LE(cycle.scene, 14);
        ++scenesSeen[static_cast<std::size_t>(cycle.scene)];
        // The 999 reported after scene 8 would fail the range check and index far past the wipe
        // counters.
        if (cycle.scene != 8) {
            ASSERT_GE(cycle.wipe, 1);
            ASSERT_LE(cycle.wipe, 11);
            ++wipesSeen[static_cast<std::size_t>(cycle.wipe)];
        }
        if (i > 0) {
            EXPECT_NE(cycle.scene, cycles[i - 1].scene) << "cycle " << i + 1;
            // After the pulsing rings the drawn wipe is replaced by 999, so it cannot be compared.
            if (cycle.scene != 8 && cycles[i - 1].scene != 8) {
                EXPECT_NE(cycle.wipe, cycles[i - 1].wipe) << "cycle " << i + 1;
            }
        }
    }
    // Scene 14 is the draw of no scene and has to turn up too. Evenly spread, 150 cycles would
    // give each of the 14 choices about ten draws.
    for (int scene = 1; scene <= 14; ++scene)
        EXPECT_GT(scenesSeen[static_cast<std::size_t>(scene)], 0) << scene;
    for (int wipe = 1; wipe <= 11; ++wipe) EXPECT_GT(wipesSeen[static_cast<std::size_t>(wipe)], 0) << wipe;
}

TEST(MenagerieTest, FadeBeforeAnyShiftAppliesSetSix) {
    Program program = quickProgram(); // the second wipe in sequence is the Fade, with no shift yet
    TestMachine t;
    bool checked = false;
    MenagerieTrace trace;
    int scenes = 0;
    // The two checks enclose the Fade: the second scene begins after the first wipe, with set 4
    // still in the palette, and the third begins just after the Fade, when set 6 must be in place.
    trace.sceneBegins = [&](int) {
        t.machine.keyboard().press(" ");
        if (++scenes == 2) {
            EXPECT_EQ(t.machine.paletteEntry(50), rgbFromColourValue(program.palettes.set(4)[50]));
        } else if (scenes == 3) {
            EXPECT_EQ(t.machine.paletteEntry(50), rgbFromColourValue(program.palettes.set(6)[50]));
            checked = true;
            t.machine.requestEnd(exit_status::timeLimit);
        }
    };
    t.run([&](Machine& m) { runMenagerie(m, program, trace); });
    // Fails if the third scene never began, since the palette checks would then have been skipped
    // unnoticed.
    EXPECT_TRUE(checked);
}

TEST(MenagerieTest, HeldKeyEndsTheShowWithinASecondWhateverTheSettings) {
    struct Case {
        std::int16_t maxShifts;
        std::int16_t shipInterval;
        std::int16_t order;
        std::int16_t clearMode;
    };
    for (const Case& c :
         {Case{32767, 1, 1, 1}, Case{-32768, 0, 5, -2}, Case{20, -1, 1, 2}, Case{0, 32767, 0, 1}}) {
        SCOPED_TRACE(c.maxShifts);
        Program program = shippedProgram();
        program.settings.menagerieMaxShifts = c.maxShifts;
        program.settings.menagerieShipInterval = c.shipInterval;
        program.settings.menagerieOrder = c.order;
        program.settings.menagerieClearMode = c.clearMode;
        TestMachine t;
        // One key is not enough, because the running scene uses it up and the driver's own poll
        // finds none. A space every 0.05 s from second 3 on leaves further keys for the driver,
        // which must return before second 4.
        for (double at = 3; at < 5; at += 0.05) t.frontEnd.typeAt(seconds(at), " ");
        t.frontEnd.stopAt(seconds(5));
        EXPECT_EQ(t.run([&](Machine& m) { runMenagerie(m, program); }), -1);
        EXPECT_LT(t.machine.now(), seconds(4));
    }
}

// ---- The scenes on their own --------------------------------------------------------------------

TEST(MenagerieScenesTest, EverySceneReturnsAtItsFirstPollThatFindsAKey) {
    // The first polls come after at most one set of 200 ripple circles.
    for (int scene = 1; scene <= menagerieSceneCount; ++scene) {
        SCOPED_TRACE(scene);
        Program program = shippedProgram();
        TestMachine t;
        Nanoseconds took = 0;
        t.run([&](Machine& m) {
            m.selectMode(ScreenMode::Mode13);
            m.keyboard().press(" ");
            m.keyboard().press("x");
            // Timing starts after the mode change and the key presses, so that only the scene
            // itself is measured.
            const Nanoseconds began = m.now();
            runMenagerieScene(m, program.settings, scene);
            took = m.now() - began;
        });
        EXPECT_LT(took, seconds(0.15));
        // Two keys were waiting: the scene stops on the space and must leave the "x" in the
        // buffer.
        EXPECT_EQ(t.machine.keyboard().size(), 1u) << "a scene takes exactly the key it stops on";
    }
}

TEST(MenagerieScenesTest, EverySceneEndsByItselfAndOnlyThePulsingRingsLeaveNothing) {
    for (int scene = 1; scene <= menagerieSceneCount; ++scene) {
        SCOPED_TRACE(scene);
        Program program = quickProgram();
        TestMachine t;
        t.frontEnd.stopAt(seconds(60));
        const int status = t.run([&](Machine& m) {
            m.selectMode(ScreenMode::Mode13);
            runMenagerieScene(m, program.settings, scene);
        });
        // The scene must return by itself before the 60 second stop, with no key typed.
        EXPECT_EQ(status, -1);
        const std::size_t black = testing::pixelsOfColour(t.machine, 0).size();
        if (scene == 8) {
            EXPECT_EQ(black, 320u * 200u);
        } else {
            // Demands more than 200 coloured pixels out of 64000, so a few stray dots do not count
            // as a picture.
            EXPECT_LT(black, 320u * 200u - 200u);
        }
    }
}

TEST(MenagerieScenesTest, GrowingFramesStartInBlackAndReachTheScreenEdgeEveryHundredAndFirstFrame) {
    // Frame k of each round of 101 runs from (100 - k, 100 - k) to (220 + k, 100 + k): only the first
    // (a line through the middle) touches (160, 100), only the last (the whole screen) the left edge.
    constexpr int backdrop = 9;
    const auto runScene = [backdrop](Program& program, bool keyFirst) {
        auto t = std::make_unique<TestMachine>();
        t->run([&](Machine& m) {
            m.selectMode(ScreenMode::Mode13);
            m.line(0, 0, 319, 199, backdrop, BoxStyle::FilledBox);
            // With a key waiting, the scene stops after its first frame, the line in row 100 from
            // column 100 to 220. Row 99 and the left edge must then still show the backdrop.
            if (keyFirst) m.keyboard().press(" ");
            runMenagerieScene(m, program.settings, 1);
        });
        return t;
    };
    Program program = quickProgram();
    const auto stopped = runScene(program, true);
    EXPECT_EQ(stopped->machine.pointColour(160, 100), 0);
    EXPECT_EQ(stopped->machine.pointColour(160, 99), backdrop);
    EXPECT_EQ(stopped->machine.pointColour(0, 50), backdrop);

    // Rebuilds the colour of each frame: 0, 3, 6 up to 255, then 1, 4, 7 up to 253, and from there
    // again from 1.
    std::vector<int> colours{0};
    while (colours.size() < 1000) colours.push_back(colours.back() < 253 ? colours.back() + 3 : 1);
    const auto finished = runScene(program, false);
    // Frame 908 (counted from 0) is the last of the ninth round and the last to reach the left
    // edge, in colour 172. Frame 909 opens the tenth round and leaves colour 175 in the middle;
    // the scene ends before that round reaches the edge.
    EXPECT_EQ(finished->machine.pointColour(0, 50), colours[8 * 101 + 100]);
    EXPECT_EQ(finished->machine.pointColour(160, 100), colours[9 * 101]);
}

} // namespace
} // namespace drowsel
