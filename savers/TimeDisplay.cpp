#include "savers/TimeDisplay.h"

#include "core/Program.h"
#include "display/BasicMath.h"
#include "display/Machine.h"

#include <array>
#include <string>
#include <string_view>

namespace drowsel {
namespace {

enum class ClockStyle { Analog, Digital };
enum class ClockSize { Small, Large };

struct ClockChoice {
    ClockStyle style;
    ClockSize size;
};

// The settings menu stores only 1 or 2; any other value of a damaged file shows the analog clock or
// the small size, so the screen is never left blank.
ClockChoice clockChoiceOf(const SettingsRecord& settings) {
    return ClockChoice{settings.clockStyle == 2 ? ClockStyle::Digital : ClockStyle::Analog,
                       settings.clockSize == 2 ? ClockSize::Large : ClockSize::Small};
}

ScreenMode screenModeFor(const ClockChoice& choice) {
    if (choice.style == ClockStyle::Analog) return ScreenMode::Mode12;
    return choice.size == ClockSize::Small ? ScreenMode::Mode8 : ScreenMode::Mode13;
}

// Where a face's centre may stand: a draw of random x highest + lowest, rounded, kept when it lies
// between the two.
struct CentreRange {
    int lowest;
    int highest;
};

struct FaceGeometry {
    int shadowRadius;
    int faceRadius;
    int hourHandLength;
    int minuteHandLength;
    int quarterMarkDistance; // of the 12, 3, 6 and 9 o'clock marks
    int markOffsetNear;      // the other marks stand at (near, far) and (far, near) from the centre
    int markOffsetFar;
    int markRadius;
    CentreRange columns;
    CentreRange rows;
};

constexpr FaceGeometry smallFace{59, 58, 29, 42, 52, 25, 45, 2, {64, 576}, {64, 416}};
constexpr FaceGeometry largeFace{99, 98, 50, 70, 91, 44, 79, 3, {104, 536}, {104, 376}};

const FaceGeometry& faceGeometryFor(ClockSize size) {
    return size == ClockSize::Small ? smallFace : largeFace;
}

constexpr int shadowColour = 8;
constexpr int markColour = 0;
// The rightmost column the digital box's left edge may take, so that its twelve characters fit.
constexpr int smallBoxLastColumn = 67;
constexpr int largeBoxLastColumn = 27;
constexpr int boxLastRow = 22;

// The colours and place of one minute's clock.
struct ClockLook {
    int faceColour = 0;
    int fillColour = 0;
    int x = 0;
    int y = 0;
};

// Calls `draw` until it gives a value from `lowest` to `highest`.
template <typename Draw> int drawUntilWithin(int lowest, int highest, Draw draw) {
    for (;;) {
        const long value = draw();
        if (value >= lowest && value <= highest) return static_cast<int>(value);
    }
}

// random x scale + offset, rounded: offset and offset + scale come up half as often as the others.
int roundedDraw(Machine& machine, int scale, int offset) {
    return static_cast<int>(roundHalfEven(machine.random() * scale + offset));
}

int wholeDraw(Machine& machine, int count) { return static_cast<int>(wholePart(machine.random() * count)); }

ClockLook drawClockLook(Machine& machine, const FaceGeometry& face) {
    ClockLook look;
    look.faceColour = drawUntilWithin(9, 15, [&] { return roundedDraw(machine, 15, 1); });
    look.fillColour = drawUntilWithin(1, 7, [&] { return wholeDraw(machine, 15) + 1; });
    const auto centreWithin = [&](const CentreRange& range) {
        return drawUntilWithin(range.lowest, range.highest,
                               [&] { return roundedDraw(machine, range.highest, range.lowest); });
    };
    look.x = centreWithin(face.columns);
    look.y = centreWithin(face.rows);
    return look;
}

// TIME$ is "HH:MM:SS"; its minute characters are the fourth and fifth.
std::string minuteOf(std::string_view timeOfDay) { return std::string(timeOfDay.substr(3, 2)); }
int twoDigitsAt(std::string_view timeOfDay, std::size_t position) {
    return (timeOfDay[position] - '0') * 10 + (timeOfDay[position + 1] - '0');
}

// The time this minute's clock shows, from one reading so that hours and minutes belong together.
struct ClockReading {
    std::string minute;
    int hours = 0;
    int minutes = 0;
};

ClockReading readClock(Machine& machine) {
    const std::string timeOfDay = machine.timeOfDay();
    return ClockReading{minuteOf(timeOfDay), twoDigitsAt(timeOfDay, 0), twoDigitsAt(timeOfDay, 3)};
}

bool keyPressed(Machine& machine) { return !machine.pollKey().empty(); }

void drawDisc(Machine& machine, int x, int y, int radius, int colour) {
    machine.circle(x, y, radius, colour);
    machine.paint(x, y, colour, colour);
}

// Each hand is a command string that sets no colour, so it takes the face's colour from the circle
// drawn just before. A turn of 360 - a degrees counter-clockwise points a degrees clockwise from 12;
// from 12:00 on the hour's turn is negative (down to -360), which points the same way.
void drawHands(Machine& machine, const FaceGeometry& face, const ClockReading& time) {
    const long hourTurn = roundHalfEven(360 - (30.0 * time.hours + time.minutes / 2.0));
    const long minuteTurn = 360 - 6 * time.minutes;
    machine.draw("TA" + numberText(hourTurn) + "NU" + std::to_string(face.hourHandLength));
    machine.draw("TA" + numberText(minuteTurn) + "NU" + std::to_string(face.minuteHandLength));
}

// Solid dots at 3, 9, 6 and 12 o'clock, then rings at 1, 2, 11, 10, 5, 4, 7 and 8.
void drawHourMarks(Machine& machine, const FaceGeometry& face, const ClockLook& look) {
    const int d = face.quarterMarkDistance;
    for (const auto& [dx, dy] : std::array<std::array<int, 2>, 4>{{{d, 0}, {-d, 0}, {0, d}, {0, -d}}})
        drawDisc(machine, look.x + dx, look.y + dy, face.markRadius, markColour);
    const int a = face.markOffsetNear;
    const int b = face.markOffsetFar;
    for (const auto& [dx, dy] : std::array<std::array<int, 2>, 8>{
             {{a, -b}, {b, -a}, {-a, -b}, {-b, -a}, {a, b}, {b, a}, {-a, b}, {-b, a}}})
        machine.circle(look.x + dx, look.y + dy, face.markRadius, markColour);
}

void drawAnalogClock(Machine& machine, const FaceGeometry& face, const ClockLook& look,
                     const ClockReading& time) {
    drawDisc(machine, look.x + 3, look.y + 3, face.shadowRadius, shadowColour);
    machine.circle(look.x, look.y, face.faceRadius, look.faceColour);
    drawHands(machine, face, time);
    // The hands do not reach the outline, so the fill flows round their tips. At 10:30 the hour hand
    // runs through the start point and the fill paints nothing, leaving the shadow's colour showing.
    machine.paint(look.x - 12, look.y - 12, look.fillColour, look.faceColour);
    drawHourMarks(machine, face, look);
}

// Polls the keyboard and reads the clock without pause; false when a key ended the wait.
bool waitForNextMinute(Machine& machine, const std::string& notedMinute) {
    do {
        if (keyPressed(machine)) return false;
    } while (minuteOf(machine.timeOfDay()) == notedMinute);
    return true;
}

void printAt(Machine& machine, int row, int column, std::string_view text) {
    machine.locate(row, column);
    machine.print(text, LineEnd::StayOnLine);
}

// CP437 double-line box pieces.
constexpr std::string_view boxTop = "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB";
constexpr std::string_view boxBottom = "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC";
constexpr std::string_view boxSideLeft = "\xBA ";
constexpr std::string_view boxSideRight = " \xBA";

// The box is printed again on every pass, so its seconds tick; false when a key ended it.
bool showDigitalClock(Machine& machine, ClockSize size, const std::string& notedMinute) {
    machine.setTextColour(drawUntilWithin(1, 15, [&] { return roundedDraw(machine, 15, 1); }));
    const int column =
        wholeDraw(machine, size == ClockSize::Small ? smallBoxLastColumn : largeBoxLastColumn) + 1;
    const int row = drawUntilWithin(2, boxLastRow, [&] { return wholeDraw(machine, boxLastRow) + 1; });
    do {
        if (keyPressed(machine)) return false;
        printAt(machine, row - 1, column, boxTop);
        printAt(machine, row, column,
                std::string(boxSideLeft) + machine.timeOfDay() + std::string(boxSideRight));
        printAt(machine, row + 1, column, boxBottom);
    } while (minuteOf(machine.timeOfDay()) == notedMinute);
    machine.clearScreen();
    return true;
}

// One clock, kept until the minute changes; false when a key was seen.
bool showClockUntilNextMinute(Machine& machine, const ClockChoice& choice) {
    machine.clearScreen();
    machine.randomizeFromClock();
    const FaceGeometry& face = faceGeometryFor(choice.size);
    const ClockLook look = drawClockLook(machine, face);
    const ClockReading time = readClock(machine);
    if (choice.style == ClockStyle::Analog) {
        drawAnalogClock(machine, face, look, time);
        if (!waitForNextMinute(machine, time.minute)) return false;
    } else if (!showDigitalClock(machine, choice.size, time.minute)) {
        return false;
    }
    return !keyPressed(machine);
}

} // namespace

void runTimeDisplay(Machine& machine, Program& program) {
    const ClockChoice choice = clockChoiceOf(program.settings);
    // From the main menu mode 12 is already in effect, so the analog face keeps the logo's palette.
    machine.selectMode(screenModeFor(choice));
    while (showClockUntilNextMinute(machine, choice)) {
    }
}

} // namespace drowsel
