/*
 * Runs the saver on a test machine with fast settings and checks what it did, partly from trace
 * callbacks and partly from the pixels on the screen. Tests start from quickProgram, change the
 * setting in question and often hand the result to WatchedRun, which records figures and wipes in
 * the order they begin. Runs are limited in machine time, so a test first makes sure that enough
 * events came in before it judges them.
 */
#include "savers/TrigonometryII.h"

#include "core/Program.h"
#include "tests/support/MenuLetterRun.h"
#include "tests/support/SaverRun.h"
#include "tests/support/ScreenProbe.h"
#include "tests/support/TestMachine.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace drowsel {
namespace {

using testing::seconds;
using testing::shippedProgram;
using testing::TestMachine;

// The delay counts in microseconds, so 1 lets hundreds of figures begin within a few seconds. The
// lower bounds on figure counts in the tests below depend on that.
Program quickProgram() {
    Program program = shippedProgram();
    program.settings.trigDelay = 1;
    program.settings.trigPatternsPerClear = 20;
    program.settings.trigMaxSize = 10;
    return program;
}

// The two callbacks capture this, so a copied or moved WatchedRun would still record into the old
// object; keep it where it was built. The lists are not cleared between runs, so use a new object
// for each run.
struct WatchedRun {
    TestMachine t;
    TrigonometryTrace trace;
    std::vector<TrigFigure> figures;
    std::vector<Nanoseconds> wipesAt;
    std::string events; // 'f' a figure, 'w' a wipe

    WatchedRun() {
        trace.figureBegins = [this](const TrigFigure& figure) {
            figures.push_back(figure);
            events += 'f';
        };
        trace.wipeBegins = [this] {
            wipesAt.push_back(t.machine.now());
            events += 'w';
        };
    }
    // The returned status tells how the run ended; the wipe test below uses it to show that the
    // time limit, not the key, ended the saver.
    int run(Program& program, double forSeconds) {
        t.frontEnd.stopAt(seconds(forSeconds));
        return t.run([&](Machine& m) { runTrigonometryII(m, program, trace); });
    }
};

TEST(TrigonometryIITest, SizesAreEvenAndOddDrawsAreHeldToNinety) {
    struct Case {
        std::int16_t maxSize;
        std::set<long> allowed;
        std::set<long> mustSee;
    };
    std::set<long> evensTo300;
    for (long s = 2; s <= 300; s += 2) evensTo300.insert(s);
    // For 300 only 90 and the largest size must turn up, as a random run need not hit each of the
    // 150 even sizes. With -7 the size 2 may occur but is not demanded.
    const std::vector<Case> cases{
        {10, {2, 4, 6, 8, 10}, {2, 4, 6, 8, 10}},
        {300, evensTo300, {90, 300}},
        {0, {2}, {2}},
        {-7, {-6, -4, -2, 0, 2}, {-6, -4, -2, 0}}, // the rule works with negative sizes: triangles point down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxSize);
        Program program = quickProgram();
        program.settings.trigMaxSize = c.maxSize;
        WatchedRun watched;
        // The wide range runs for 40 s, because one given size such as 300 comes up far less often
        // than one of five.
        watched.run(program, c.maxSize == 300 ? 40 : 8);
        ASSERT_GT(watched.figures.size(), 100u);
        std::set<long> seen;
        std::size_t ninety = 0;
        for (const TrigFigure& figure : watched.figures) {
            seen.insert(figure.size);
            ninety += figure.size == 90;
        }
        for (const long size : seen) EXPECT_TRUE(c.allowed.count(size)) << size;
        for (const long size : c.mustSee) EXPECT_TRUE(seen.count(size)) << size;
        // Every odd draw from 91 up lands on 90: about a third of all draws with 300.
        if (c.maxSize == 300) {
            // More than a quarter is asked for. The odd numbers from 91 to 299 are 105 of 300, or
            // 35 %, which leaves room for chance.
            EXPECT_GT(ninety * 4, watched.figures.size());
        }
    }
}

TEST(TrigonometryIITest, FiguresLieOnTheScreenInColoursOneToFifteenWithSteps) {
    Program program = quickProgram();
    WatchedRun watched;
    watched.run(program, 8);
    ASSERT_GT(watched.figures.size(), 200u);
    std::set<int> steps;
    // Centres count from 1 while pixels count from 0, so x = 640 or y = 350 lies one past the last
    // pixel and is still allowed.
    for (const TrigFigure& figure : watched.figures) {
        EXPECT_GE(figure.x, 1);
        EXPECT_LE(figure.x, 640);
        EXPECT_GE(figure.y, 1);
        EXPECT_LE(figure.y, 350);
        EXPECT_GE(figure.colour, 1);
        EXPECT_LE(figure.colour, 15);
        steps.insert(figure.angleStep);
    }
    // The set is sorted, so its two ends are the smallest and largest step seen. Equality demands
    // that both 1 and 35 really occur, not only that the steps stay between them.
    EXPECT_EQ(*steps.begin(), 1);
    EXPECT_EQ(*steps.rbegin(), 35);
}

// The first triangle of a fresh screen is unturned: right angle on the centre, base 2s wide, s below.
// Start times are tried until the first figure lies wholly on the screen.
TEST(TrigonometryIITest, FirstTriangleHasItsRightAngleOnTheCentreAndPointsUp) {
    Program program = quickProgram();
    program.settings.trigDelay = 30000; // the next, turned, triangle comes 30 ms later
    program.settings.trigMaxSize = 60;
    // Another start time leads to another first figure. The bound allows 67 starts and makes the
    // test fail rather than loop for ever when none fits.
    for (double start = 36000;; start += 1.5) {
        ASSERT_LT(start, 36100);
        TestMachine t(std::filesystem::temp_directory_path(), start);
        std::optional<TrigFigure> figure;
        TrigonometryTrace trace;
        trace.figureBegins = [&](const TrigFigure& begun) {
            if (!figure) figure = begun;
        };
        std::set<testing::Pixel> firstPicture;
        // The picture is taken at the first frame that shows the figure's colour and then kept,
        // since later frames also hold turned triangles. A frame lasts 1/70 s, about 14 ms, so one
        // falls within the 30 ms before the second triangle.
        t.frontEnd.onFrame = [&](Machine& m, const Frame&) {
            if (figure && firstPicture.empty()) firstPicture = testing::pixelsOfColour(m, figure->colour);
        };
        t.frontEnd.stopAt(seconds(0.3));
        t.run([&](Machine& m) { runTrigonometryII(m, program, trace); });
        ASSERT_TRUE(figure);
        const int x = figure->x;
        const int y = figure->y;
        const int s = static_cast<int>(figure->size);
        // The base ends at x - s and x + s on row y + s. A triangle clipped at an edge would have
        // a smaller extent, so that start is skipped. The top needs no check, as y is at least 1.
        if (x - s < 0 || x + s > 639 || y + s > 349) continue;
        // Both end pixels count: a size of 20 gives a picture 41 wide and 21 high.
        EXPECT_EQ(testing::extentOf(firstPicture), std::pair(2 * s + 1, s + 1));
        EXPECT_TRUE(firstPicture.count({x, y}));
        EXPECT_TRUE(firstPicture.count({x - s, y + s}));
        EXPECT_TRUE(firstPicture.count({x + s, y + s}));
        EXPECT_EQ(t.machine.mode(), ScreenMode::Mode9);
        return;
    }
}

TEST(TrigonometryIITest, LineSweepWipeFollowsEveryPatternsPerClearFigures) {
    struct Case {
        std::int16_t perClear;
        std::string cycle;
    };
    // A count of zero or less draws no figure at all, so wipe follows wipe. Only the first 12
    // events are compared, because the time limit may cut the last cycle short.
    for (const Case& c : {Case{1, "fw"}, Case{3, "fffw"}, Case{0, "w"}, Case{-5, "w"}}) {
        SCOPED_TRACE(c.perClear);
        Program program = quickProgram();
        program.settings.trigPatternsPerClear = c.perClear;
        WatchedRun watched;
        watched.run(program, 3);
        std::string expected;
        while (expected.size() < 12) expected += c.cycle;
        ASSERT_GE(watched.events.size(), expected.size());
        EXPECT_EQ(watched.events.substr(0, expected.size()), expected);
    }
}

// The wipe takes the key and stops; the next cycle starts as no other key is waiting.
TEST(TrigonometryIITest, KeyDuringTheWipeOnlyShortensTheWipe) {
    Program program = quickProgram();
    program.settings.trigPatternsPerClear = 0; // nothing but wipes
    WatchedRun watched;
    watched.t.frontEnd.typeAt(seconds(1), " ");
    EXPECT_EQ(watched.run(program, 2), exit_status::timeLimit);
    ASSERT_GT(watched.wipesAt.size(), 10u);
    std::vector<Nanoseconds> lengths;
    for (std::size_t i = 1; i < watched.wipesAt.size(); ++i)
        lengths.push_back(watched.wipesAt[i] - watched.wipesAt[i - 1]);
    // With nothing but wipes, the time between two starts is the length of one wipe. More than ten
    // starts in 2 s mean that the first wipe is over well before the key at 1 s, so it serves as
    // the full length. The wipe cut off by the time limit has no next start and is not measured.
    const Nanoseconds whole = lengths.front();
    std::size_t shortened = 0;
    for (const Nanoseconds length : lengths) {
        if (length < whole - seconds(0.001))
            ++shortened;
        else
            EXPECT_LT(length, whole + seconds(0.001));
    }
    EXPECT_EQ(shortened, 1u);
}

TEST(TrigonometryIITest, HeldKeyEndsTheSaverBeforeTheNextTriangleWhateverTheSize) {
    // The sizes include both ends of the 16-bit range, so even an extreme figure must not hold up
    // the key check.
    for (const std::int16_t maxSize : {300, 0, -7, 32767, -32768}) {
        SCOPED_TRACE(maxSize);
        Program program = quickProgram();
        program.settings.trigMaxSize = maxSize;
        program.settings.trigDelay = 2000;
        const auto run = testing::runSaverHoldingSpace(runTrigonometryII, program, seconds(1), seconds(5));
        EXPECT_TRUE(run.returned);
        EXPECT_GT(run.endedAt, seconds(1));
        // One frame for the key to arrive plus 0.1 s for the figure in progress puts the limit at
        // about 1.114 s.
        EXPECT_LT(run.endedAt, seconds(1 + 1.0 / 70 + 0.1));
    }
}

TEST(TrigonometryIITest, LetterFFromTheMainMenuDrawsInModeNineUntilAKey) {
    testing::expectLetterRunsSaverUntilAKey('f', ScreenMode::Mode9);
}

} // namespace
} // namespace drowsel
