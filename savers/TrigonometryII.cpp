// Trigonometry II: rosettes of triangles. Each figure draws one isosceles right triangle with its
// right angle on a random point, turned on by a random angle step until it has gone once round;
// every few figures the Line sweep wipe clears the screen.
#include "savers/TrigonometryII.h"

#include "core/Program.h"
#include "display/BasicMath.h"
#include "display/Machine.h"
#include "savers/shared/SaverSteps.h"
#include "savers/shared/ScreenWipes.h"
#include "savers/shared/TurtleCommands.h"

#include <cstdint>
#include <string>

namespace drowsel {
namespace {

constexpr int fullTurn = 360;
constexpr int stepsRoundTheCircle = 36;
constexpr long largestOddDrawSize = 90;

// A random size up to trigMaxSize; an odd draw is made even and then held to 90.
long triangleSize(Machine& machine, std::int16_t maxSize) {
    long size = wholePart(machine.random() * maxSize) + 1;
    if (size % 2 != 0) {
        ++size;
        if (size > largestOddDrawSize) size = largestOddDrawSize;
    }
    return size;
}

TrigFigure chooseFigure(Machine& machine, std::int16_t maxSize) {
    TrigFigure figure{};
    figure.x = static_cast<int>(roundHalfEven(machine.random() * 639 + 1));
    figure.y = static_cast<int>(roundHalfEven(machine.random() * 349 + 1));
    const int a = static_cast<int>(roundHalfEven(machine.random() * 36 + 1));
    figure.colour = static_cast<int>(wholePart(machine.random() * 15 + 1));
    figure.angleStep = a % stepsRoundTheCircle == 0 ? 1 : a % stepsRoundTheCircle;
    figure.size = triangleSize(machine, maxSize);
    return figure;
}

void waitAfterTriangle(Machine& machine, const SettingsRecord& settings) {
    machine.delayLoop(settings.trigDelay);
}

// Returns true when a poll found a key. The first triangle keeps whatever turn is in force, which
// is normally the last angle of the figure before.
bool drawFigure(Machine& machine, const SettingsRecord& settings, const TrigFigure& figure) {
    machine.setTextColour(figure.colour);
    const std::string triangle = triangleCommand(figure.size, 2 * figure.size, figure.size);
    machine.point(figure.x, figure.y);
    machine.draw(triangle);
    for (int angle = 0; angle <= fullTurn; angle += figure.angleStep) {
        if (keyPressed(machine)) return true;
        machine.draw(turnCommand(angle));
        machine.draw(triangle);
        waitAfterTriangle(machine, settings);
    }
    if (keyPressed(machine)) return true;
    waitAfterTriangle(machine, settings);
    return false;
}

// A damaged limit below 1 draws no figure, so the wipe takes each key of a held space bar just
// before the poll after it, and the saver could never end. Such a cycle polls for as long as a
// typematic repeat takes (0.1 s), so a held key ends it while a single press only shortens the wipe.
bool keyWithinARepeat(Machine& machine) {
    constexpr int polls = 100;
    constexpr long passesBetweenPolls = 1000; // 1 ms
    for (int i = 0; i < polls; ++i) {
        if (keyPressed(machine)) return true;
        machine.delayLoop(passesBetweenPolls);
    }
    return false;
}

} // namespace

void runTrigonometryII(Machine& machine, Program& program) { runTrigonometryII(machine, program, {}); }

void runTrigonometryII(Machine& machine, Program& program, const TrigonometryTrace& trace) {
    const SettingsRecord& settings = program.settings;
    machine.selectMode(ScreenMode::Mode9);
    machine.clearScreen();
    machine.randomizeFromClock();
    // Only the Fade wipe uses the set numbers; the Line sweep leaves the palette alone.
    std::int32_t unusedSet = 0;
    for (;;) {
        const double limit = settings.trigPatternsPerClear;
        for (double count = 1; count <= limit; ++count) {
            const TrigFigure figure = chooseFigure(machine, settings.trigMaxSize);
            if (trace.figureBegins) trace.figureBegins(figure);
            if (drawFigure(machine, settings, figure)) return;
        }
        if (trace.wipeBegins) trace.wipeBegins();
        runWipe(machine, program, static_cast<int>(Wipe::LineSweep), unusedSet, unusedSet);
        if (limit < 1 ? keyWithinARepeat(machine) : keyPressed(machine)) return;
    }
}

} // namespace drowsel
