#include "savers/TimeDisplay.h"
#include "core/MainMenu.h"
#include "tests/support/ShippedFiles.h"
#include "tests/support/TestMachine.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace drowsel::testing {
namespace {

constexpr double secondsAt(int hours, int minutes, int seconds) {
    return hours * 3600.0 + minutes * 60 + seconds;
}

// The analog face as the screen shows it: the one colour from 9 to 15 on the screen and the
// rectangle it covers (the face circle and the hands).
struct FaceSeen {
    int coloursFound = 0;
    int colour = 0;
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    int x() const { return (left + right) / 2; }
    int y() const { return (top + bottom) / 2; }
    int width() const { return right - left + 1; }
};

FaceSeen findFace(const Machine& m) {
    std::array<FaceSeen, 16> byColour{};
    for (int y = 0; y < m.height(); ++y) {
        for (int x = 0; x < m.width(); ++x) {
            const int colour = m.pointColour(x, y);
            if (colour < 9) continue;
            FaceSeen& face = byColour[static_cast<std::size_t>(colour)];
            face.colour = colour;
            face.left = std::min(face.left, x);
            face.right = std::max(face.right, x);
            face.top = std::min(face.top, y);
            face.bottom = std::max(face.bottom, y);
        }
    }
    FaceSeen found;
    int colours = 0;
    for (const auto& face : byColour) {
        if (face.right < 0) continue;
        found = face;
        ++colours;
    }
    found.coloursFound = colours;
    return found;
}

// The digital box as the screen text shows it: where its middle line stands and the time in it.
struct BoxSeen {
    int boxes = 0;
    int row = 0;    // of the middle line, from 1
    int column = 0; // of the left edge, from 1
    std::string time;
    bool framed = false; // the top and bottom lines stand above and below it
};

BoxSeen findBox(const Machine& m) {
    const auto text = m.screenText();
    BoxSeen box;
    for (std::size_t r = 0; r < text.size(); ++r) {
        const std::size_t at = text[r].find("\xBA ");
        if (at == std::string::npos || text[r].compare(at + 10, 2, " \xBA") != 0) continue;
        ++box.boxes;
        box.row = static_cast<int>(r) + 1;
        box.column = static_cast<int>(at) + 1;
        box.time = text[r].substr(at + 2, 8);
        box.framed = r > 0 && r + 1 < text.size() &&
                     text[r - 1].compare(at, 12, "\xC9" + std::string(10, '\xCD') + "\xBB") == 0 &&
                     text[r + 1].compare(at, 12, "\xC8" + std::string(10, '\xCD') + "\xBC") == 0;
    }
    return box;
}

struct ClockRun {
    explicit ClockRun(double start, int style = 1, int size = 1)
        : t(std::filesystem::temp_directory_path(), start) {
        program.settings.clockStyle = static_cast<std::int16_t>(style);
        program.settings.clockSize = static_cast<std::int16_t>(size);
    }

    // Runs the saver until `until`, calling `look` at the first frame at or after each time given.
    int run(double until, std::vector<std::pair<double, std::function<void(Machine&)>>> looks = {}) {
        std::size_t next = 0;
        t.frontEnd.onFrame = [&](Machine& m, const Frame& frame) {
            while (next < looks.size() && frame.virtualTime >= seconds(looks[next].first))
                looks[next++].second(m);
        };
        t.frontEnd.stopAt(seconds(until));
        return t.run([&](Machine& m) { runTimeDisplay(m, program); });
    }

    TestMachine t;
    Program program = shippedProgram();
};

struct HandsCase {
    double start;
    double observeAt;
    int size;
    std::pair<int, int> hourTip;
    std::pair<int, int> minuteTip;
};

TEST(TimeDisplay, AnalogHandsPointAtTheTimeInTheFaceColour) {
    const HandsCase cases[] = {
        {secondsAt(15, 0, 0), 1, 1, {29, 0}, {0, -42}}, // the hour's turn is -90, which points to 3
        {secondsAt(0, 0, 0), 1, 1, {0, -29}, {0, -42}}, // both turns are 360
        {secondsAt(6, 0, 0), 1, 2, {0, 50}, {0, -70}},
        {secondsAt(21, 0, 0), 1, 2, {-50, 0}, {0, -70}}, // -270
        {secondsAt(3, 0, 0), 1, 1, {29, 0}, {0, -42}},
        {secondsAt(12, 0, 0), 1, 1, {0, -29}, {0, -42}},   // the hour's turn is 0
        {secondsAt(9, 45, 0), 1, 1, {-27, -11}, {-42, 0}}, // turns 68 (67.5 to even) and 90
        // At 23:59 the minute hand stands 6 degrees off 12; the clock drawn at 00:00 has both hands up.
        {secondsAt(23, 59, 58), 4, 1, {0, -29}, {0, -42}},
    };
    for (const auto& c : cases) {
        ClockRun clock(c.start, 1, c.size);
        EXPECT_EQ(clock.run(c.observeAt), exit_status::timeLimit);
        const Machine& m = clock.t.machine;
        const FaceSeen face = findFace(m);
        ASSERT_EQ(face.coloursFound, 1) << c.start;
        const auto colourAt = [&](std::pair<int, int> offset, int scale, int part) {
            return m.pointColour(face.x() + offset.first * scale / part,
                                 face.y() + offset.second * scale / part);
        };
        for (const auto& tip : {c.hourTip, c.minuteTip}) {
            EXPECT_EQ(colourAt(tip, 1, 1), face.colour)
                << c.start << " tip " << tip.first << "," << tip.second;
            EXPECT_EQ(colourAt(tip, 1, 2), face.colour) << c.start;
        }
        // Past the minute hand's tip lies the fill; past the hour hand's too, unless the minute hand runs on.
        EXPECT_NE(colourAt(c.minuteTip, 8, 7), face.colour) << c.start;
        const bool handsApart =
            c.hourTip.first * c.minuteTip.first + c.hourTip.second * c.minuteTip.second <= 0;
        if (handsApart) {
            EXPECT_NE(colourAt(c.hourTip, 8, 7), face.colour) << c.start;
        }
    }
}

// The face lies over its shadow; the fill from (x - 12, y - 12) covers the inside of the face and
// leaves a crescent of the shadow at the lower right. At half past ten the hour hand runs through
// that start point, so the fill paints nothing and the shadow shows through the whole face.
TEST(TimeDisplay, TheFillFromUpperLeftOfTheCentreAndItsHalfPastTenGap) {
    struct Case {
        double start;
        int size;
        bool filled;
    };
    const Case cases[] = {
        {secondsAt(10, 29, 0), 1, true},
        {secondsAt(10, 30, 0), 1, false},
        {secondsAt(22, 30, 0), 2, false},
        {secondsAt(10, 45, 0), 2, true},
    };
    for (const auto& c : cases) {
        ClockRun clock(c.start, 1, c.size);
        EXPECT_EQ(clock.run(1), exit_status::timeLimit);
        const Machine& m = clock.t.machine;
        const FaceSeen face = findFace(m);
        ASSERT_EQ(face.coloursFound, 1);
        const int faceRadius = c.size == 1 ? 58 : 98;
        EXPECT_EQ(face.width(), 2 * faceRadius + 1);
        const int inside = m.pointColour(face.x() - 30, face.y() + 20);
        if (c.filled) {
            EXPECT_GE(inside, 1) << c.start;
            EXPECT_LE(inside, 7) << c.start;
        } else {
            EXPECT_EQ(m.pointColour(face.x() - 12, face.y() - 12), face.colour) << "the hour hand";
            EXPECT_EQ(inside, 8) << c.start;
        }
        EXPECT_EQ(m.pointColour(face.x() + faceRadius + 3, face.y() + 3), 8) << "the shadow's crescent";
        EXPECT_EQ(m.pointColour(face.x() - faceRadius - 1, face.y()), 0) << "no shadow at the upper left";
    }
}

TEST(TimeDisplay, HourMarksAreDotsAtTheQuartersAndRingsBetween) {
    struct Case {
        int size;
        int quarter; // distance of the dots
        int near;    // offsets of the rings
        int far;
        int radius;
    };
    for (const Case& c : {Case{1, 52, 25, 45, 2}, Case{2, 91, 44, 79, 3}}) {
        ClockRun clock(secondsAt(10, 0, 0), 1, c.size);
        EXPECT_EQ(clock.run(1), exit_status::timeLimit);
        const Machine& m = clock.t.machine;
        const FaceSeen face = findFace(m);
        ASSERT_EQ(face.coloursFound, 1);
        const int fill = m.pointColour(face.x() - 30, face.y() + 20);
        for (const auto& [dx, dy] :
             {std::pair{c.quarter, 0}, {-c.quarter, 0}, {0, c.quarter}, {0, -c.quarter}}) {
            EXPECT_EQ(m.pointColour(face.x() + dx, face.y() + dy), 0) << "a dot's centre " << dx << "," << dy;
            EXPECT_EQ(m.pointColour(face.x() + dx + 1, face.y() + dy), 0);
        }
        for (const auto& [dx, dy] :
             {std::pair{c.near, -c.far}, {c.far, c.near}, {-c.near, c.far}, {-c.far, -c.near}}) {
            EXPECT_EQ(m.pointColour(face.x() + dx, face.y() + dy), fill)
                << "a ring's centre " << dx << "," << dy;
            EXPECT_EQ(m.pointColour(face.x() + dx + c.radius, face.y() + dy), 0) << "its ring";
        }
    }
}

TEST(TimeDisplay, ANewMinuteClearsAndDrawsTheClockElsewhere) {
    ClockRun clock(secondsAt(10, 30, 58));
    FaceSeen before;
    EXPECT_EQ(clock.run(4, {{1, [&](Machine& m) { before = findFace(m); }}}), exit_status::timeLimit);
    const FaceSeen after = findFace(clock.t.machine);
    ASSERT_EQ(before.coloursFound, 1);
    ASSERT_EQ(after.coloursFound, 1);
    EXPECT_EQ(after.width(), 117) << "only one face is left on the screen";
    EXPECT_NE(std::pair(after.x(), after.y()), std::pair(before.x(), before.y()));
}

TEST(TimeDisplay, DigitalBoxTicksWithTheClockAndMovesAtTheNewMinute) {
    struct Case {
        int size;
        ScreenMode mode;
        int lastColumn;
    };
    for (const Case& c : {Case{1, ScreenMode::Mode8, 67}, Case{2, ScreenMode::Mode13, 27}}) {
        ClockRun clock(secondsAt(10, 30, 55), 2, c.size);
        std::vector<BoxSeen> boxes;
        const auto look = [&](Machine& m) { boxes.push_back(findBox(m)); };
        EXPECT_EQ(clock.run(7.5, {{2.5, look}, {3.5, look}, {6.5, look}}), exit_status::timeLimit);
        EXPECT_EQ(clock.t.machine.mode(), c.mode);
        ASSERT_EQ(boxes.size(), 3u);
        const char* expectedTimes[] = {"10:30:57", "10:30:58", "10:31:01"};
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_EQ(boxes[i].boxes, 1) << i;
            EXPECT_TRUE(boxes[i].framed) << i;
            EXPECT_EQ(boxes[i].time, expectedTimes[i]);
            EXPECT_GE(boxes[i].row, 2);
            EXPECT_LE(boxes[i].row, 22);
            EXPECT_GE(boxes[i].column, 1);
            EXPECT_LE(boxes[i].column, c.lastColumn);
        }
        EXPECT_EQ(std::pair(boxes[1].row, boxes[1].column), std::pair(boxes[0].row, boxes[0].column));
        EXPECT_NE(std::pair(boxes[2].row, boxes[2].column), std::pair(boxes[0].row, boxes[0].column));
    }
}

// Only 2 chooses the digital clock or the large size: a damaged file's other values still show a clock.
TEST(TimeDisplay, OddStyleOrSizeShowsTheAnalogClockOrTheSmallSize) {
    struct Case {
        int style;
        int size;
        ScreenMode mode;
        int faceWidth; // 0 for the digital box
    };
    const Case cases[] = {
        {0, 1, ScreenMode::Mode12, 117}, {-5, 2, ScreenMode::Mode12, 197},
        {1, 0, ScreenMode::Mode12, 117}, {32767, 300, ScreenMode::Mode12, 117},
        {2, 3, ScreenMode::Mode8, 0},    {2, -32768, ScreenMode::Mode8, 0},
    };
    for (const auto& c : cases) {
        ClockRun clock(secondsAt(10, 0, 0), c.style, c.size);
        EXPECT_EQ(clock.run(1), exit_status::timeLimit);
        const Machine& m = clock.t.machine;
        EXPECT_EQ(m.mode(), c.mode) << c.style << " " << c.size;
        if (c.faceWidth > 0) {
            EXPECT_EQ(findFace(m).width(), c.faceWidth) << c.style << " " << c.size;
        } else {
            EXPECT_EQ(findBox(m).boxes, 1) << c.style << " " << c.size;
        }
    }
}

TEST(TimeDisplay, AKeyEndsTheSaverAtItsNextPollAndIsUsedUp) {
    for (int style : {1, 2}) {
        ClockRun clock(secondsAt(10, 0, 0), style, 1);
        clock.t.frontEnd.typeAt(seconds(3), " ");
        Nanoseconds returnedAt = 0;
        const int status = clock.t.run([&](Machine& m) {
            runTimeDisplay(m, clock.program);
            returnedAt = m.now();
        });
        EXPECT_EQ(status, -1) << style;
        // The key enters the buffer at the first frame boundary from 3 s on; one more poll sees it.
        EXPECT_LT(returnedAt, seconds(3 + 1.0 / 70 + 0.005)) << style;
        EXPECT_TRUE(clock.t.machine.keyboard().empty());
        EXPECT_EQ(clock.t.machine.mode(), style == 1 ? ScreenMode::Mode12 : ScreenMode::Mode8)
            << "the mode stays until the main menu sets its own";
    }
}

TEST(TimeDisplay, LetterEShowsTheClockAndTheMainMenuComesBack) {
    TemporaryDirectory directory;
    installShippedFiles(directory.path);
    TestMachine t(directory.path, secondsAt(10, 0, 0));
    t.frontEnd.typeAt(seconds(2), "e");
    t.frontEnd.typeAt(seconds(4), " ");
    t.frontEnd.typeAt(seconds(6), "\r");
    int menusShown = 0;
    bool menuWasUp = false;
    FaceSeen clockFace;
    int frame = 0;
    t.frontEnd.onFrame = [&](Machine& m, const Frame& shown) {
        if (frame++ % 7 != 0) return; // ten looks a second
        const auto text = m.screenText();
        const bool menuUp = text.size() > 23 && text[23].find("[Enter] to Quit") != std::string::npos;
        menusShown += menuUp && !menuWasUp;
        menuWasUp = menuUp;
        if (shown.virtualTime >= seconds(3) && clockFace.coloursFound == 0) clockFace = findFace(m);
    };
    EXPECT_EQ(t.run([](Machine& m) { runDrowsel(m); }), exit_status::ended);
    EXPECT_EQ(menusShown, 2);
    EXPECT_EQ(clockFace.coloursFound, 1);
    EXPECT_EQ(clockFace.width(), 197) << "the shipped settings show the large analog clock";
}

} // namespace
} // namespace drowsel::testing
