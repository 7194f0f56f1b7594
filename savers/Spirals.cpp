// Spirals: the shrinking rosette, the small spirals, the rectangle spiral and the ray rosettes, each
// one figure drawn again and again while the turn angle steps round. The turn angle is left where
// the last figure put it, so each pattern's first figure inherits the angle of the one before.
#include "savers/Spirals.h"

#include "core/Program.h"
#include "display/BasicMath.h"
#include "display/Machine.h"
#include "savers/shared/SaverSteps.h"
#include "savers/shared/TurtleCommands.h"

#include <algorithm>

namespace drowsel {
namespace {

constexpr int centreX = 160;
constexpr int centreY = 100;
constexpr int black = 0;
constexpr int largestWipeRadius = 200;
constexpr std::int32_t startingSet = 5;
constexpr int fullTurn = 360;
constexpr int lastColour = 255;

// The spiral colour and the palette state that last for one run of the saver.
struct SpiralsRun {
    Machine& machine;
    const Program& program;
    long shiftCount = 0;
    std::int32_t requestedSet = startingSet;
    std::int32_t currentSet = startingSet;
    int spiralColour = 0;

    // Returns true when a poll between the jumps found a key, which ends the saver.
    bool shiftPalettes() {
        for (long shift = 0; shift < shiftCount; ++shift) {
            shiftToRandomSet(machine, program.palettes, requestedSet, currentSet);
            if (keyPressed(machine)) return true;
        }
        return false;
    }
};

void waitAfterFigure(Machine& machine, const SettingsRecord& settings) {
    machine.delayLoop(settings.spiralsDelay);
}

void circleWipe(Machine& machine, int fromRadius, int toRadius) {
    const int step = fromRadius <= toRadius ? 1 : -1;
    for (int radius = fromRadius;; radius += step) {
        machine.circle(centreX, centreY, radius, black);
        if (radius == toRadius) break;
    }
    machine.clearScreen();
}

void wipeOutward(Machine& machine) { circleWipe(machine, 1, largestWipeRadius); }
void wipeInward(Machine& machine) { circleWipe(machine, largestWipeRadius, 1); }

// Plots the figure's start point in the foreground colour, as the pen starts from the last point.
void startFigureAt(Machine& machine, ScreenPoint start) { machine.point(start.x, start.y); }

// Returns true when a poll found a key, which ends the pattern.
bool drawSmallSpiral(Machine& machine, const SettingsRecord& settings, ScreenPoint centre, int startLength,
                     int angleStep, int& colour) {
    int length = startLength;
    do {
        startFigureAt(machine, centre);
        machine.draw(colourCommand(colour));
        machine.draw(returningRay(length));
        for (int angle = 0; angle <= fullTurn; angle += angleStep) {
            colour = advancedColour(colour, 1, lastColour);
            machine.draw(colourCommand(colour));
            if (keyPressed(machine)) return true;
            machine.draw(turnCommand(angle));
            machine.draw(returningRay(length));
            waitAfterFigure(machine, settings);
        }
        length -= 2;
    } while (length >= 2);
    return false;
}

// The passes of the small spirals and the ray rosettes, each in four mirrored places: `drawPass`
// draws one with the pattern's colour and returns true when a poll found a key. A key ends the
// pattern only; a spiralsCount below 1 still gives one pass.
template <typename DrawPass>
void repeatPasses(Machine& machine, const SettingsRecord& settings, DrawPass drawPass) {
    machine.randomizeFromClock();
    int pass = 0;
    int colour = 0;
    do {
        ++pass;
        if (keyPressed(machine)) return;
        colour = advancedColour(colour, 1, lastColour);
        if (drawPass(colour)) return;
    } while (!keyPressed(machine) && pass < settings.spiralsCount);
}

void drawSmallSpirals(Machine& machine, const SettingsRecord& settings) {
    repeatPasses(machine, settings, [&](int& colour) {
        const int cornerX = static_cast<int>(roundHalfEven(machine.random() * 290));
        const int cornerY = static_cast<int>(roundHalfEven(machine.random() * 170));
        const int startLength = static_cast<int>(roundHalfEven(machine.random() * 31 + 20));
        const int angleStep = std::max(2, static_cast<int>(roundHalfEven(machine.random() * 36 + 1) % 36));
        for (const ScreenPoint centre : mirroredCopies(cornerX, cornerY))
            if (drawSmallSpiral(machine, settings, centre, startLength, angleStep, colour) ||
                keyPressed(machine))
                return true;
        return false;
    });
}

constexpr int rayStartLength = 60;
constexpr int rayAngleStep = 6;
constexpr int rayShrinkEvery = 36; // degrees

// Returns true when a poll found a key, which ends the pattern.
bool drawRayRosette(Machine& machine, const SettingsRecord& settings, ScreenPoint centre, int& colour) {
    startFigureAt(machine, centre);
    machine.draw(colourCommand(colour));
    int length = rayStartLength;
    machine.draw(returningRay(length));
    do {
        for (int angle = 0; angle <= fullTurn; angle += rayAngleStep) {
            colour = advancedColour(colour, 1, lastColour);
            machine.draw(colourCommand(colour));
            if (keyPressed(machine)) return true;
            machine.draw(turnCommand(angle));
            if (angle % rayShrinkEvery == 0) length = std::max(1, length - 1);
            machine.draw(returningRay(length));
            waitAfterFigure(machine, settings);
        }
    } while (length > 1);
    return false;
}

int withinOneTo(long value, int largest) { return static_cast<int>(std::clamp(value, 1L, long{largest})); }

void drawRayRosettes(Machine& machine, const SettingsRecord& settings) {
    repeatPasses(machine, settings, [&](int& colour) {
        const int x = withinOneTo(roundHalfEven(machine.random() * 320), 320);
        const int y = withinOneTo(roundHalfEven(machine.random() * 200), 200);
        for (const ScreenPoint centre : mirroredCopies(x, y))
            if (drawRayRosette(machine, settings, centre, colour) || keyPressed(machine)) return true;
        machine.randomizeFromClock();
        return false;
    });
}

constexpr RectangleSides firstRectangle{100, 100, 160, 160};
constexpr int rectangleShrink = 5;
constexpr int rectangleAngleStep = 2;
constexpr int rectangleColourEvery = 4; // degrees
constexpr int lastUpSide = -240;        // reached after 68 passes

void drawRectangle(Machine& machine, const RectangleSides& sides) {
    machine.draw(rectangleCommand(sides.right, sides.down, sides.left, sides.up));
}

} // namespace

void drawShrinkingRosette(Machine& machine, const SettingsRecord& settings) {
    machine.randomizeFromClock();
    TriangleSides sides{120, 240, 120};
    const int angleStep = static_cast<int>(roundHalfEven(machine.random() * 5 + 1));
    int shrink = static_cast<int>(roundHalfEven(machine.random() * 6 + 1));
    if (shrink != 1 && shrink % 2 == 1) ++shrink;
    int colour = 0;
    do {
        if (keyPressed(machine)) return;
        startFigureAt(machine, {centreX, centreY});
        machine.draw(colourCommand(colour));
        machine.draw(sides.command());
        for (int angle = 0; angle <= fullTurn; angle += angleStep) {
            colour = advancedColour(colour, 1, lastColour);
            machine.draw(colourCommand(colour));
            machine.draw(turnCommand(angle));
            machine.draw(sides.command());
            if (keyPressed(machine)) return;
            waitAfterFigure(machine, settings);
        }
        sides.growBy(-shrink);
    } while (!keyPressed(machine) && sides.downRight > 1);
}

bool drawRectangleSpiral(Machine& machine, const SettingsRecord& settings, int& spiralColour,
                         const std::function<void(const RectangleSides&)>& passBegins) {
    RectangleSides sides = firstRectangle;
    do {
        if (keyPressed(machine)) return true;
        if (passBegins) passBegins(sides);
        startFigureAt(machine, {centreX, centreY});
        machine.draw(colourCommand(spiralColour));
        drawRectangle(machine, sides);
        for (int angle = 0; angle <= fullTurn; angle += rectangleAngleStep) {
            if (angle % rectangleColourEvery == 0) spiralColour = advancedColour(spiralColour, 1, lastColour);
            machine.draw(colourCommand(spiralColour));
            machine.draw(turnCommand(angle));
            drawRectangle(machine, sides);
            if (keyPressed(machine)) return true;
            waitAfterFigure(machine, settings);
        }
        sides.down -= rectangleShrink;
        sides.up -= rectangleShrink;
        sides.right -= rectangleShrink;
        sides.left -= rectangleShrink;
    } while (!keyPressed(machine) && sides.up > lastUpSide);
    return false;
}

void runSpirals(Machine& machine, Program& program) {
    const SettingsRecord& settings = program.settings;
    machine.selectMode(ScreenMode::Mode13);
    machine.randomizeFromClock();
    applyPaletteSet(machine, program.palettes, startingSet);
    SpiralsRun run{machine, program};
    run.spiralColour = static_cast<int>(roundHalfEven(machine.random() * 255 + 1));
    // Kept wider than 16 bits: the largest setting would draw 32768, one more than such a count holds.
    if (settings.spiralsMaxShifts > 0)
        run.shiftCount = roundHalfEven(machine.random() * settings.spiralsMaxShifts + 1);

    for (;;) {
        drawShrinkingRosette(machine, settings);
        if (run.shiftPalettes()) return;
        wipeOutward(machine);
        if (keyPressed(machine)) return;

        drawSmallSpirals(machine, settings);
        if (run.shiftPalettes()) return;
        wipeInward(machine);
        if (keyPressed(machine)) return;

        if (drawRectangleSpiral(machine, settings, run.spiralColour)) return;
        if (run.shiftPalettes()) return;
        wipeOutward(machine);

        drawRayRosettes(machine, settings);
        if (run.shiftPalettes()) return;
        wipeInward(machine);
        if (keyPressed(machine) || keyPressed(machine)) return;
    }
}

} // namespace drowsel
