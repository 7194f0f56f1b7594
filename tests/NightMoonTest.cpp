#include "savers/NightMoon.h"
#include "savers/NightMoonFlyBys.h"

#include "tests/support/TestMachine.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <ostream>
#include <vector>

namespace drowsel::testing {
namespace {

constexpr int buildingColour = 10; // unlike every star, light and moon colour
constexpr int menuTextColour = 9;
constexpr std::int16_t never = 32000; // a rate no test runs long enough to reach
constexpr int white = 15;
constexpr int red = 4;

// The city with no fly-bys and the shortest waits.
Program quietCity() {
    Program program = shippedProgram();
    program.settings.nightMoonDelay = 1;
    program.settings.nightMoonBuildingColor = buildingColour;
    program.settings.nightMoonStarRate = never;
    program.settings.nightMoonShipRate = never;
    program.settings.nightMoonPlaneRate = never;
    return program;
}

// Runs the scene on the screen as the main menu leaves it: mode 12 and the menu's text colour.
int runScene(TestMachine& t, Program& program) {
    return t.run([&](Machine& m) {
        m.selectMode(ScreenMode::Mode12);
        m.setTextColour(menuTextColour);
        runNightMoon(m, program);
    });
}

// Where a building's window dots may land: three passes shifted right, from its top row down.
struct WindowRegion {
    int left;
    int right;
    int top;
    int rowStep;
};

constexpr std::array<WindowRegion, 13> windowRegions{{
    {1, 64, 360, 2},
    {60, 125, 320, 3},
    {120, 165, 400, 3},
    {160, 205, 310, 3},
    {200, 255, 370, 3},
    {250, 305, 310, 3},
    {300, 345, 400, 3},
    {340, 405, 280, 3},
    {400, 445, 350, 3},
    {440, 505, 300, 3},
    {500, 565, 400, 3},
    {560, 605, 360, 3},
    {600, 645, 400, 3},
}};

bool inSomeWindowRegion(int x, int y) {
    for (const auto& region : windowRegions)
        if (x >= region.left && x <= region.right && y >= region.top) return true;
    return false;
}

std::vector<std::pair<int, int>> pixelsOfColour(const Machine& m, int colour) {
    std::vector<std::pair<int, int>> found;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (m.pointColour(x, y) == colour) found.emplace_back(x, y);
    return found;
}

// The frames of the mode change before the scene have another size.
bool showsMode12(const Frame& frame) { return frame.width == 640 && frame.height == 480; }

bool lightsOneAndTwoOn(const Frame& frame) { return frame.at(347, 278) == red && frame.at(392, 278) == red; }

// The moon as the screen shows it: the middle of the longest white run along its path, and how far
// the white reaches from there in the four directions.
struct MoonSeen {
    int x;
    int y;
    int left;
    int right;
    int up;
    int down;
};

std::optional<MoonSeen> moonOnScreen(const Frame& frame) {
    // The path is followed a little before its start, so that a moon at (20, 30) has both sides.
    int bestStart = 0, bestLength = 0, runStart = -10;
    for (int i = -10; i <= 300; ++i) {
        const bool lit = i < 300 && frame.at(20 + 2 * i, 30 + i) == white;
        if (!lit) {
            if (i - runStart > bestLength) bestStart = runStart, bestLength = i - runStart;
            runStart = i + 1;
        }
    }
    if (bestLength < 5) return std::nullopt;
    const int i = bestStart + (bestLength - 1) / 2;
    MoonSeen moon{20 + 2 * i, 30 + i, 0, 0, 0, 0};
    const auto reach = [&](int dx, int dy) {
        int n = 0;
        while (frame.at(moon.x + (n + 1) * dx, moon.y + (n + 1) * dy) == white) ++n;
        return n;
    };
    moon.left = reach(-1, 0), moon.right = reach(1, 0), moon.up = reach(0, -1), moon.down = reach(0, 1);
    return moon;
}

// The radius the moon shows at a centre row: each size first appears one row below its threshold.
int expectedRadiusAtRow(int row) {
    if (row <= 50) return 11;
    if (row <= 101) return 12;
    if (row <= 151) return 13;
    if (row <= 201) return 14;
    if (row <= 252) return 15;
    return 16;
}

// A shape at least 36 pixels wide in one colour: the airplane's fuselage or the saucer's body, never
// the moon (33 at most), a star or a window.
bool wideShapeVisible(const Frame& frame) {
    for (int y = 0; y <= 300; ++y) {
        int run = 0;
        for (int x = 1; x < 640; ++x) {
            const int colour = frame.at(x, y);
            run = (colour != 0 && colour == frame.at(x - 1, y)) ? run + 1 : 0;
            if (run >= 35) return true;
        }
    }
    return false;
}

TEST(NightMoonStart, KeyDuringTheStarsEndsTheSceneBeforeAnyWindow) {
    Program program = quietCity();
    TestMachine t;
    t.frontEnd.typeAt(seconds(0.06), " "); // the stars are drawn from 0.053 s on
    t.frontEnd.stopAt(seconds(10));
    ASSERT_EQ(runScene(t, program), -1);
    EXPECT_LT(t.machine.now(), seconds(0.1));
    EXPECT_TRUE(pixelsOfColour(t.machine, buildingColour).empty());
    EXPECT_TRUE(pixelsOfColour(t.machine, red).empty());
    EXPECT_FALSE(pixelsOfColour(t.machine, 7).empty());
}

TEST(NightMoonStart, WindowsFillTheirRegionsAsFloorsAndAKeyMeanwhileIsSeenAfterTheLights) {
    Program program = quietCity();
    TestMachine t;
    t.frontEnd.stopAt(seconds(10));
    bool pressed = false;
    t.frontEnd.onFrame = [&](Machine& m, const Frame& frame) {
        if (!showsMode12(frame)) return;
        if (pressed) return;
        for (int y = 280; y < 480 && !pressed; ++y)
            for (int x = 0; x < 640 && !pressed; ++x)
                if (frame.at(x, y) == buildingColour) pressed = true;
        if (pressed) m.keyboard().press(" ");
    };
    ASSERT_EQ(runScene(t, program), -1);
    ASSERT_TRUE(pressed);

    for (const auto& [x, y] :
         std::array<std::pair<int, int>, 5>{{{347, 278}, {392, 278}, {166, 308}, {197, 308}, {475, 298}}})
        EXPECT_EQ(t.machine.pointColour(x, y), red) << "light at " << x << "," << y;
    for (const auto& [x, y] : pixelsOfColour(t.machine, buildingColour))
        ASSERT_TRUE(inSomeWindowRegion(x, y)) << "window dot at " << x << "," << y;

    // Building 1 has a dot in every row; the others leave every third row dark where no neighbour
    // reaches, and the last building is complete.
    for (int y = 360; y < 480; ++y) {
        bool lit = false;
        for (int x = 1; x <= 64; ++x) lit = lit || t.machine.pointColour(x, y) == buildingColour;
        EXPECT_TRUE(lit) << "building 1, row " << y;
    }
    for (std::size_t k = 1; k < windowRegions.size(); ++k) {
        const WindowRegion& region = windowRegions[k];
        const int ownLeft = region.left + 6;
        const int ownRight = k + 1 < windowRegions.size() ? windowRegions[k + 1].left - 1 : 639;
        int dots = 0;
        for (int y = region.top; y < 480; ++y)
            for (int x = ownLeft; x <= ownRight; ++x) {
                if (t.machine.pointColour(x, y) != buildingColour) continue;
                ++dots;
                EXPECT_NE((y - region.top) % 3, 2) << "building " << k + 1 << " at " << x << "," << y;
            }
        EXPECT_GT(dots, 0) << "building " << k + 1;
    }
}

TEST(NightMoonMoon, RadiusFollowsTheRowItLeavesAndTheWrapStartsOver) {
    Moon moon;
    std::array<int, 17> firstRowOfRadius{};
    for (int move = 1; move <= 299; ++move) {
        moon.radius = radiusLeavingRow(moon);
        moon = movedMoon(moon);
        if (firstRowOfRadius[moon.radius] == 0) firstRowOfRadius[moon.radius] = moon.y;
    }
    EXPECT_EQ(moon.x, 618);
    EXPECT_EQ(moon.y, 329);
    EXPECT_EQ(moon.radius, 16);
    EXPECT_EQ(firstRowOfRadius[11], 31);
    EXPECT_EQ(firstRowOfRadius[12], 51);
    EXPECT_EQ(firstRowOfRadius[13], 102);
    EXPECT_EQ(firstRowOfRadius[14], 152);
    EXPECT_EQ(firstRowOfRadius[15], 202);
    EXPECT_EQ(firstRowOfRadius[16], 253);

    moon.radius = radiusLeavingRow(moon);
    moon = movedMoon(moon);
    EXPECT_EQ(moon.x, 20);
    EXPECT_EQ(moon.y, 30);
    EXPECT_EQ(moon.radius, 11);
}

TEST(NightMoonMoon, TheMoonOnScreenIsARoundDiscOnItsPathWithTheRadiusOfItsRow) {
    Program program = quietCity();
    TestMachine t;
    t.frontEnd.stopAt(seconds(12));
    int lowestRow = 0;
    int framesWithMoon = 0;
    t.frontEnd.onFrame = [&](Machine&, const Frame& frame) {
        if (!showsMode12(frame)) return;
        const auto moon = moonOnScreen(frame);
        if (!moon) return;
        ++framesWithMoon;
        const int radius = expectedRadiusAtRow(moon->y);
        ASSERT_EQ(moon->left, radius) << "moon at " << moon->x << "," << moon->y;
        ASSERT_EQ(moon->right, radius) << "moon at " << moon->x << "," << moon->y;
        ASSERT_EQ(moon->up, radius) << "moon at " << moon->x << "," << moon->y;
        ASSERT_EQ(moon->down, radius) << "moon at " << moon->x << "," << moon->y;
        ASSERT_GE(moon->y, lowestRow) << "the moon only ever moves down until it wraps";
        lowestRow = moon->y;
    };
    ASSERT_EQ(runScene(t, program), exit_status::timeLimit);
    EXPECT_GT(framesWithMoon, 500);
    EXPECT_GE(lowestRow, 52) << "the test should see the moon grow";
}

// Every frame is compared with the one before: a star that appeared or went out above the buildings
// must lie outside the moon's row band and column band, as they stood before or after a move.
TEST(NightMoonSky, NewStarsAndStarsOffStayOutOfTheMoonsBands) {
    Program program = quietCity();
    TestMachine t;
    t.frontEnd.stopAt(seconds(8));
    std::vector<std::uint8_t> previous;
    std::optional<MoonSeen> previousMoon;
    int starChanges = 0;
    const auto outsideBands = [](int x, int y, const MoonSeen& moon) {
        const int r = moon.right;
        return std::abs(x - moon.x) > r && std::abs(y - moon.y) > r;
    };
    const auto nearMoon = [](int x, int y, const MoonSeen& moon) {
        return std::abs(x - moon.x) <= moon.right + 2 && std::abs(y - moon.y) <= moon.right + 2;
    };
    t.frontEnd.onFrame = [&](Machine&, const Frame& frame) {
        if (!showsMode12(frame)) return;
        const auto moon = moonOnScreen(frame);
        if (moon && previousMoon) {
            for (int y = 0; y < 280; ++y) {
                if (std::memcmp(&previous[y * 640], frame.indices + y * 640, 640) == 0) continue;
                for (int x = 0; x < 640; ++x) {
                    const int before = previous[y * 640 + x];
                    const int now = frame.at(x, y);
                    const bool starAppeared = now != before && (now == 1 || now == 3 || now == 7);
                    const bool starWentOut = now == 0 && before != 0;
                    if (!starAppeared && !starWentOut) continue;
                    if (nearMoon(x, y, *moon) || nearMoon(x, y, *previousMoon)) continue;
                    ++starChanges;
                    ASSERT_TRUE(outsideBands(x, y, *moon) || outsideBands(x, y, *previousMoon))
                        << "star at " << x << "," << y << " with the moon at " << moon->x << "," << moon->y;
                }
            }
        }
        previous.assign(frame.indices, frame.indices + 640 * 480);
        previousMoon = moon;
    };
    ASSERT_EQ(runScene(t, program), exit_status::timeLimit);
    EXPECT_GT(starChanges, 300);

    for (const auto& [x, y] : pixelsOfColour(t.machine, buildingColour))
        ASSERT_TRUE(inSomeWindowRegion(x, y)) << "window dot at " << x << "," << y;
}

TEST(NightMoonFlyBys, AFallingStarStaysAboveRow300WhateverItsFirstDraw) {
    TestMachine t;
    t.machine.randomizeFromClock();
    bool sawEachSlopeSign[2] = {false, false};
    for (int star = 0; star < 5000; ++star) {
        FallingStar shape = chooseFallingStarShape(t.machine);
        ASSERT_GE(shape.length, 1);
        ASSERT_LE(shape.length, 175);
        ASSERT_GE(shape.pausePerPixel, 3);
        ASSERT_LE(shape.pausePerPixel, 502);
        ASSERT_LE(std::abs(shape.slope), 3);
        if (shape.length % 2 == 0)
            ASSERT_LE(shape.slope, 0) << "even lengths lean right";
        else
            ASSERT_GE(shape.slope, 0) << "odd lengths lean left";
        sawEachSlopeSign[shape.slope > 0] = true;

        placeFallingStar(t.machine, shape);
        ASSERT_GE(shape.x, 1);
        ASSERT_LE(shape.x, 640);
        ASSERT_GE(shape.y, 1);
        ASSERT_LE(shape.y + shape.length, 300) << "its last pixel must stay above row 300";
    }
    EXPECT_TRUE(sawEachSlopeSign[0] && sawEachSlopeSign[1]);
}

TEST(NightMoonFlyBys, FallingStarsStreakDownTheSkyButNeverReachRow300) {
    Program program = quietCity();
    program.settings.nightMoonStarRate = 1;
    TestMachine t;
    t.frontEnd.stopAt(seconds(30));
    int framesWithStreakAtRow200 = 0;
    t.frontEnd.onFrame = [&](Machine&, const Frame& frame) {
        if (!showsMode12(frame)) return;
        bool atRow200 = false;
        for (int x = 0; x < 640; ++x) {
            ASSERT_NE(frame.at(x, 300), white) << "column " << x;
            atRow200 = atRow200 || frame.at(x, 200) == white;
        }
        framesWithStreakAtRow200 += atRow200;
    };
    ASSERT_EQ(runScene(t, program), exit_status::timeLimit);
    EXPECT_GT(framesWithStreakAtRow200, 0);
}

struct FlyByCase {
    const char* name;
    std::int16_t SettingsRecord::*rate;
};

void PrintTo(const FlyByCase& flyBy, std::ostream* out) { *out << flyBy.name; }

class NightMoonFlyByRates : public ::testing::TestWithParam<FlyByCase> {};

// The city with waits long enough that the rounds stand apart from the fly-bys, and only the fly-by
// under test, due every round.
Program cityWithFlyByEveryRound(std::int16_t SettingsRecord::*rate) {
    Program program = quietCity();
    program.settings.nightMoonDelay = 3000;
    program.settings.*rate = 1;
    return program;
}

// A round ends when lights 1 and 2 come on again; between two such moments there is one fly-by.
TEST_P(NightMoonFlyByRates, ARateOfOneBringsTheFlyByEveryRound) {
    Program program = cityWithFlyByEveryRound(GetParam().rate);
    TestMachine t;
    t.frontEnd.stopAt(seconds(6));
    std::vector<Nanoseconds> roundEnds;
    std::vector<Nanoseconds> flyByStarts;
    bool lightsWereOn = false;
    Nanoseconds lastSeen = -seconds(1);
    t.frontEnd.onFrame = [&](Machine&, const Frame& frame) {
        if (!showsMode12(frame)) return;
        const bool lightsOn = lightsOneAndTwoOn(frame);
        if (lightsOn && !lightsWereOn) roundEnds.push_back(frame.virtualTime);
        lightsWereOn = lightsOn;
        if (!wideShapeVisible(frame)) return;
        // The airplane flickers between its drawing and its erasing; a short gap is the same flight.
        if (frame.virtualTime - lastSeen > seconds(0.15)) flyByStarts.push_back(frame.virtualTime);
        lastSeen = frame.virtualTime;
    };
    ASSERT_EQ(runScene(t, program), exit_status::timeLimit);

    ASSERT_GE(roundEnds.size(), 5u); // the start and four rounds
    for (std::size_t i = 1; i + 1 < roundEnds.size(); ++i) {
        int flyBys = 0;
        for (Nanoseconds start : flyByStarts) flyBys += start >= roundEnds[i] && start < roundEnds[i + 1];
        EXPECT_EQ(flyBys, 1) << "after round " << i;
    }
}

// The key goes in as soon as the fly-by is seen; the fly-by still runs to its end, and the poll
// right after it ends the scene.
TEST_P(NightMoonFlyByRates, AKeyDuringTheFlyByEndsTheSceneAtThePollAfterIt) {
    Program program = cityWithFlyByEveryRound(GetParam().rate);
    TestMachine t;
    t.frontEnd.stopAt(seconds(20));
    Nanoseconds pressedAt = -1;
    Nanoseconds lastSeen = -1;
    int framesSeenAfterKey = 0;
    t.frontEnd.onFrame = [&](Machine& m, const Frame& frame) {
        if (!showsMode12(frame)) return;
        if (!wideShapeVisible(frame)) return;
        lastSeen = frame.virtualTime;
        if (pressedAt >= 0) {
            ++framesSeenAfterKey;
            return;
        }
        pressedAt = frame.virtualTime;
        m.keyboard().press(" ");
    };
    ASSERT_EQ(runScene(t, program), -1);
    ASSERT_GE(pressedAt, 0);
    EXPECT_GT(framesSeenAfterKey, 10);
    const Frame last = t.machine.currentFrame();
    EXPECT_FALSE(wideShapeVisible(last));
    EXPECT_LT(t.machine.now() - lastSeen, seconds(0.1));
}

INSTANTIATE_TEST_SUITE_P(, NightMoonFlyByRates,
                         ::testing::Values(FlyByCase{"Airplane", &SettingsRecord::nightMoonPlaneRate},
                                           FlyByCase{"SpaceShip", &SettingsRecord::nightMoonShipRate}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DamagedCase {
    const char* name;
    std::int16_t SettingsRecord::*field;
    std::int16_t value;
};

void PrintTo(const DamagedCase& damaged, std::ostream* out) { *out << damaged.name; }

class NightMoonDamagedSettings : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(NightMoonDamagedSettings, TheSceneRunsAndAKeyEndsIt) {
    Program program = shippedProgram();
    program.settings.nightMoonDelay = 50;
    program.settings.*GetParam().field = GetParam().value;
    TestMachine t;
    t.frontEnd.typeAt(seconds(4), " ");
    t.frontEnd.stopAt(seconds(30));
    ASSERT_EQ(runScene(t, program), -1);
    EXPECT_LT(t.machine.now(), seconds(6));
}

INSTANTIATE_TEST_SUITE_P(
    , NightMoonDamagedSettings,
    ::testing::Values(DamagedCase{"BuildingColourAbove15", &SettingsRecord::nightMoonBuildingColor, 20},
                      DamagedCase{"BuildingColourNegative", &SettingsRecord::nightMoonBuildingColor, -3},
                      DamagedCase{"StarRateNegative", &SettingsRecord::nightMoonStarRate, -1},
                      DamagedCase{"ShipRateNegative", &SettingsRecord::nightMoonShipRate, -32768},
                      DamagedCase{"PlaneRateNegative", &SettingsRecord::nightMoonPlaneRate, -7},
                      DamagedCase{"DelayNegative", &SettingsRecord::nightMoonDelay, -100}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace drowsel::testing
