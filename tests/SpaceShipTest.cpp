#include "savers/shared/SpaceShip.h"
#include "display/BasicMath.h"
#include "tests/support/ScreenProbe.h"
#include "tests/support/TestMachine.h"

#include <bitset>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>

namespace drowsel::testing {
namespace {

constexpr int backgroundColour = 50;
constexpr int bodyColour = 197;

// What the fly-by drew, seen at every frame while it ran, and the screen it left.
struct FlyBy {
    explicit FlyBy(double startSecondsSinceMidnight = 36000)
        : t(std::filesystem::temp_directory_path(), startSecondsSinceMidnight) {}

    TestMachine t;
    Program program = shippedProgram();
    std::bitset<256> coloursSeen;

    int run() {
        t.frontEnd.onFrame = [this](Machine& m, const Frame&) {
            for (int y = 0; y < m.height(); ++y)
                for (int x = 0; x < m.width(); ++x)
                    coloursSeen.set(static_cast<std::size_t>(m.pointColour(x, y)));
        };
        return t.run([&](Machine& m) {
            m.randomizeFromClock();
            m.selectMode(ScreenMode::Mode13);
            m.line(0, 0, 319, 199, backgroundColour, BoxStyle::FilledBox);
            flySpaceShip(m, program);
        });
    }
};

// Where the saucer comes to rest: the first two draws after the seeding the fly-by run makes, read
// from a twin machine on the same clock.
struct FlightPlan {
    long endColumn;
    long startRow;
    long finalColumn() const { return endColumn + 1; }
    long finalRow() const { return startRow + endColumn / 3; }
};

FlightPlan plannedFlight(double startSecondsSinceMidnight) {
    TestMachine twin(std::filesystem::temp_directory_path(), startSecondsSinceMidnight);
    twin.machine.randomizeFromClock();
    const long endColumn = wholePart(twin.machine.random() * 200) + 25;
    return FlightPlan{endColumn, wholePart(twin.machine.random() * 150) + 15};
}

TEST(SpaceShip, FliesBeamsAndLeavesTheSaucersBodyBlack) {
    FlyBy flyBy;
    EXPECT_EQ(flyBy.run(), -1);
    EXPECT_TRUE(flyBy.coloursSeen.test(bodyColour));
    EXPECT_TRUE(flyBy.coloursSeen.test(4)) << "the dome";
    bool beamSeen = false;
    for (int colour = 1; colour <= 17; ++colour) beamSeen |= colour != 4 && flyBy.coloursSeen.test(colour);
    EXPECT_TRUE(beamSeen) << "the beam or its disc";
    const Machine& m = flyBy.t.machine;
    const FlightPlan plan = plannedFlight(36000);
    ASSERT_LT(plan.finalRow(), 190) << "the whole body is on the screen";
    const long x = plan.finalColumn(), y = plan.finalRow();
    int bodyPixels = 0, blackPixels = 0;
    for (long dy = -7; dy <= 7; ++dy) {
        for (long dx = -19; dx <= 19; ++dx) {
            if (dx * dx / 400.0 + dy * dy / 64.0 > 0.8) continue;
            ++bodyPixels;
            blackPixels += m.pointColour(static_cast<int>(x + dx), static_cast<int>(y + dy)) == 0;
        }
    }
    EXPECT_EQ(blackPixels, bodyPixels);
    EXPECT_EQ(m.pointColour(static_cast<int>(x), static_cast<int>(y - 10)), 0) << "the dome";
    for (int colour = 1; colour <= 17; ++colour) {
        if (colour == 4) continue; // the dome's trail keeps a pixel at each downward step
        EXPECT_TRUE(pixelsOfColour(m, colour).empty()) << "the beam and its disc are cleared: " << colour;
    }
}

// This start time makes the first two draws after seeding give end column 224 and start row 164, so
// the saucer ends at row 238, below the 200-line screen.
constexpr double lowestFlightStart = 36000.026410;

TEST(SpaceShip, ALowFlightIsClippedAtTheScreenEdge) {
    const FlightPlan plan = plannedFlight(lowestFlightStart);
    ASSERT_EQ(plan.endColumn, 224);
    ASSERT_EQ(plan.startRow, 164);
    FlyBy flyBy(lowestFlightStart);
    EXPECT_EQ(flyBy.run(), -1);
    const Machine& m = flyBy.t.machine;
    // The saucer sinks out through the bottom edge; its black trail crosses row 199 on the way.
    int trailOnBottomRow = 0;
    for (int x = 60; x < 140; ++x) trailOnBottomRow += m.pointColour(x, 199) == 0;
    EXPECT_GT(trailOnBottomRow, 40);
    EXPECT_EQ(m.pointColour(10, 199), backgroundColour) << "the saucer started higher up";
    // Nothing that fell off the bottom reappears at the top (the beam's disc lies right of column 238).
    int disturbedAtTop = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 150; ++x) disturbedAtTop += m.pointColour(x, y) != backgroundColour;
    EXPECT_EQ(disturbedAtTop, 0);
}

// The fly-by never polls: a key typed while it runs neither shortens it nor is used up.
TEST(SpaceShip, AKeyPressedMeanwhileIsLeftForTheSaver) {
    const auto flyAndPoll = [](std::optional<Nanoseconds> keyAt) {
        TestMachine t;
        Program program = shippedProgram();
        if (keyAt) t.frontEnd.typeAt(*keyAt, " ");
        std::pair<Nanoseconds, std::string> result;
        EXPECT_EQ(t.run([&](Machine& m) {
            m.selectMode(ScreenMode::Mode13);
            flySpaceShip(m, program);
            result = {m.now(), m.pollKey()};
        }),
                  -1);
        return result;
    };
    const auto [undisturbedEnd, noKey] = flyAndPoll(std::nullopt);
    ASSERT_GT(undisturbedEnd, seconds(0.1));
    const auto [endWithKey, key] = flyAndPoll(seconds(0.1));
    EXPECT_EQ(endWithKey, undisturbedEnd);
    EXPECT_EQ(noKey, "");
    EXPECT_EQ(key, " ");
}

} // namespace
} // namespace drowsel::testing
