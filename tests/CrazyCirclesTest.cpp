/*
 * Runs the saver on a test machine and checks what its trace reports: discs drawn, legs begun and
 * fly-bys. Most tests start from quickProgram, change the settings they are about and let the
 * front-end end the run at a set virtual time. The collected discs are then checked for position,
 * radius and order of colours, while one test reads the pixels back as the discs are drawn. The
 * last two tests cover the end by a key and the start from the main menu.
 */
#include "savers/CrazyCircles.h"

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

// A quick program: no waits and no fly-by unless a test asks for them.
Program quickProgram() {
    Program program = shippedProgram();
    program.settings.circlesDelay = 1;
    // Rate 0 means that no ship flies, as the first case of the fly-by test shows.
    program.settings.circlesShipRate = 0;
    return program;
}

std::vector<CircleDisc> discsDrawn(Program& program, double forSeconds) {
    std::vector<CircleDisc> discs;
    CrazyCirclesTrace trace;
    trace.discDrawn = [&](const CircleDisc& disc) { discs.push_back(disc); };
    TestMachine t;
    t.frontEnd.stopAt(seconds(forSeconds));
    // The time limit must be what ended the run. A saver that returned by itself would give
    // another status and perhaps too few discs.
    EXPECT_EQ(t.run([&](Machine& m) { runCrazyCircles(m, program, trace); }), exit_status::timeLimit);
    return discs;
}

TEST(CrazyCirclesTest, RadiusFiftyKeepsTheCentresInTheirBandButForOneYStepBeyond) {
    Program program = quickProgram();
    program.settings.circlesRadius = 50;
    program.settings.circlesShiftX = 3;
    program.settings.circlesShiftY = 5;
    const auto discs = discsDrawn(program, 6);
    // Makes sure that the checks in the loop have something to work on.
    ASSERT_GT(discs.size(), 1000u);
    bool overshootSeen = false;
    for (const CircleDisc& disc : discs) {
        ASSERT_EQ(disc.radius, 50);
        // The band for radius 50 on the 320 by 200 screen is x from 51 to 319 - 50 = 269 and y
        // from 51 to 199 - 50 = 149. Only y may pass it, by one step of circlesShiftY, here 5.
        ASSERT_GE(disc.x, 51);
        ASSERT_LE(disc.x, 269);
        ASSERT_GE(disc.y, 51 - 5);
        ASSERT_LE(disc.y, 149 + 5);
        overshootSeen |= disc.y < 51 || disc.y > 149;
    }
    // y is tested for the wrap before it moves, so a disc now and then lands beyond the band.
    EXPECT_TRUE(overshootSeen);
}

TEST(CrazyCirclesTest, ColoursRunOneTo255AndNeverZeroFourDiscsAStepAndOneSkipped) {
    Program program = quickProgram();
    program.settings.circlesRadius = 4;
    const auto discs = discsDrawn(program, 2);
    ASSERT_GT(discs.size(), 2000u);
    EXPECT_EQ(discs.front().colour, 1);
    // The colour after 255 is 1, so 0 is left out of the round.
    const auto after = [](int colour) { return colour < 255 ? colour + 1 : 1; };
    bool wrapSeen = false;
    for (std::size_t i = 1; i < discs.size(); ++i) {
        const CircleDisc& before = discs[i - 1];
        const CircleDisc& disc = discs[i];
        ASSERT_GE(disc.colour, 1);
        ASSERT_LE(disc.colour, 255);
        const bool sameStep = disc.circle != 1;
        ASSERT_EQ(disc.circle, sameStep ? before.circle + 1 : 1);
        // Within a step each disc takes the next colour, and a new step skips one. A step that
        // ends on 4 is followed by 6, and one that ends on 254 by 1, because 255 is the one
        // skipped.
        ASSERT_EQ(disc.colour, sameStep ? after(before.colour) : after(after(before.colour))) << i;
        wrapSeen |= disc.colour < before.colour;
    }
    EXPECT_TRUE(wrapSeen);
}

TEST(CrazyCirclesTest, DiscsAreFilledInTheirColourOnTheScreen) {
    Program program = quickProgram();
    program.settings.circlesRadius = 10;
    TestMachine t;
    CrazyCirclesTrace trace;
    int checked = 0;
    trace.discDrawn = [&](const CircleDisc& disc) {
        if (disc.x < 2 || disc.x > 317 || disc.y < 2 || disc.y > 197) return;
        ++checked;
        // The disc is sampled inside the callback, before later discs can cover it. The five
        // points lie well within radius 10, so the exact shape of the edge doesn't matter.
        for (const auto& [dx, dy] : {std::pair{0, 0}, {5, 0}, {-5, 0}, {0, 3}, {0, -3}})
            ASSERT_EQ(t.machine.pointColour(disc.x + dx, disc.y + dy), disc.colour);
    };
    t.frontEnd.stopAt(seconds(1));
    t.run([&](Machine& m) { runCrazyCircles(m, program, trace); });
    // Guards against a run in which the test above skipped nearly all discs.
    EXPECT_GT(checked, 100);
}

// The fly-by follows leg 2 of every `rate`-th cycle.
TEST(CrazyCirclesTest, ShipFliesAfterLegTwoWhenTheCounterReachesTheRate) {
    struct Case {
        std::int16_t rate;
        std::string expected; // legs and fly-bys ('s') of the first cycles
    };
    // With rate 3 the first two cycles pass without a ship, the third gives 12s34, and the count
    // starts again, so the next ship comes in the sixth cycle.
    const std::vector<Case> cases{
        {0, "1234123412341234"},
        {1, "12s3412s3412s3412s34"},
        {3, "1234123412s341234123412s34"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        Program program = quickProgram();
        program.settings.circlesRadius = 3;
        program.settings.circlesShipRate = c.rate;
        std::string events;
        CrazyCirclesTrace trace;
        trace.legBegins = [&](int leg) { events += std::to_string(leg); };
        trace.shipFlies = [&] { events += 's'; };
        TestMachine t;
        t.frontEnd.stopAt(seconds(30));
        t.frontEnd.onFrame = [&](Machine& m, const Frame&) {
            // Ends the run as soon as there are more events than needed. The 30 seconds above are
            // only the upper limit.
            if (events.size() > c.expected.size()) m.requestEnd(exit_status::timeLimit);
        };
        t.run([&](Machine& m) { runCrazyCircles(m, program, trace); });
        ASSERT_GE(events.size(), c.expected.size());
        EXPECT_EQ(events.substr(0, c.expected.size()), c.expected);
    }
}

// Centres stay in the band of the radius drawn with, but for one y step beyond it (clipped).
TEST(CrazyCirclesTest, AnyRadiusTakesTheNearestWorkableOneAndAHeldKeyEndsTheSaver) {
    struct Case {
        std::int16_t radius;
        int drawnWith;
    };
    // Radii are held to 0 to 98. At 98 the band for y is still three rows, 99 to 101, while 99
    // would leave only row 100.
    for (const Case& c :
         {Case{0, 0}, Case{-7, 0}, Case{-32768, 0}, Case{98, 98}, Case{99, 98}, Case{32767, 98}}) {
        SCOPED_TRACE(c.radius);
        Program program = quickProgram();
        program.settings.circlesRadius = c.radius;
        const int shiftY = program.settings.circlesShiftY;
        const auto discs = discsDrawn(program, 0.5);
        ASSERT_FALSE(discs.empty());
        for (const CircleDisc& disc : discs) {
            ASSERT_EQ(disc.radius, c.drawnWith);
            ASSERT_GE(disc.x, c.drawnWith + 1);
            ASSERT_LE(disc.x, 319 - c.drawnWith);
            ASSERT_GE(disc.y, c.drawnWith + 1 - shiftY);
            ASSERT_LE(disc.y, 199 - c.drawnWith + shiftY);
        }
        // With long waits between steps, the saver has to notice the key during a wait to return
        // within the 0.1 seconds allowed below.
        program.settings.circlesDelay = 500;
        const auto run = testing::runSaverHoldingSpace(runCrazyCircles, program, seconds(1), seconds(5));
        EXPECT_TRUE(run.returned);
        EXPECT_GT(run.endedAt, seconds(1));
        EXPECT_LT(run.endedAt, seconds(1.1));
    }
}

TEST(CrazyCirclesTest, LetterDFromTheMainMenuDrawsInModeThirteenUntilAKey) {
    // Goes through the menu's letter, which the direct calls to runCrazyCircles leave out.
    testing::expectLetterRunsSaverUntilAKey('d', ScreenMode::Mode13);
}

} // namespace
} // namespace drowsel
