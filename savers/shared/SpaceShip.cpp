// The flying saucer of mode 13: it glides in from the left, stops, beams a growing disc onto a random
// point and vanishes. It draws straight into the caller's picture, has no pause of its own and never
// polls, so a key pressed meanwhile waits for the caller's next poll.
#include "savers/shared/SpaceShip.h"

#include "display/BasicMath.h"
#include "display/Machine.h"

namespace drowsel {
namespace {

constexpr int black = 0;
constexpr int domeColour = 4;
constexpr int white = 15;
constexpr int bodyColour = 197;
constexpr double bodyRadius = 20;
constexpr double bodyAspect = 0.4;
constexpr double domeRadius = 2;
constexpr int beamSteps = 32;
constexpr double cleanUpRadius = 64; // the disc's last radius, 2 x 32

struct Saucer {
    int x = 0;
    int y = 0;
};

double domeRow(const Saucer& saucer) { return saucer.y - bodyRadius * bodyAspect - domeRadius; }

void outlineBody(Machine& machine, const Saucer& saucer, int colour) {
    machine.circle(saucer.x, saucer.y, bodyRadius, colour, bodyAspect);
}

// The fill starts at the centre, which lies on the middle line: when that line is already of the
// border colour, the fill paints nothing and only the outline changes.
void drawBody(Machine& machine, const Saucer& saucer, int colour) {
    outlineBody(machine, saucer, colour);
    machine.paint(saucer.x, saucer.y, colour, colour);
}

void outlineDome(Machine& machine, const Saucer& saucer, int colour) {
    machine.circle(saucer.x, domeRow(saucer), domeRadius, colour);
}

void drawDome(Machine& machine, const Saucer& saucer, int colour) {
    outlineDome(machine, saucer, colour);
    machine.paint(saucer.x, domeRow(saucer), colour, colour);
}

void drawMiddleLine(Machine& machine, const Saucer& saucer, int colour) {
    machine.line(saucer.x - bodyRadius, saucer.y, saucer.x + bodyRadius, saucer.y, colour);
}

// Each step leaves the body coloured inside a black outline, which the next step, one pixel on,
// paints over.
void glideIn(Machine& machine, Saucer& saucer, int endColumn) {
    for (saucer.x = 1; saucer.x <= endColumn; ++saucer.x) {
        drawBody(machine, saucer, bodyColour);
        drawMiddleLine(machine, saucer, black);
        drawDome(machine, saucer, domeColour);
        drawBody(machine, saucer, black);
        drawMiddleLine(machine, saucer, black);
        outlineDome(machine, saucer, black);
        if (saucer.x % 3 == 0) ++saucer.y;
    }
}

void hover(Machine& machine, const Saucer& saucer) {
    drawDome(machine, saucer, black);
    drawMiddleLine(machine, saucer, black);
    drawBody(machine, saucer, black);
    drawBody(machine, saucer, bodyColour);
    drawMiddleLine(machine, saucer, black);
    drawDome(machine, saucer, domeColour);
}

struct BeamTarget {
    int x = 0;
    int y = 0;
};

void drawBeamLines(Machine& machine, const Saucer& saucer, const BeamTarget& target, int colour) {
    machine.line(saucer.x, saucer.y, target.x, target.y, colour);
    machine.line(saucer.x, saucer.y + 1, target.x, target.y + 1, colour);
}

// The colour steps up on every even step, so each odd step's larger circle meets a fill start already
// of its colour and leaves an unfilled ring until the next step fills over it.
void fireBeam(Machine& machine, const Saucer& saucer, const BeamTarget& target) {
    int colour = 1;
    for (int step = 1; step <= beamSteps; ++step) {
        if (step % 2 == 0) ++colour;
        drawBeamLines(machine, saucer, target, colour);
        machine.circle(target.x, target.y, 2.0 * step, colour);
        machine.paint(target.x + 1, target.y + 1, colour, colour);
    }
}

void vanish(Machine& machine, const Saucer& saucer, const BeamTarget& target) {
    machine.circle(target.x, target.y, cleanUpRadius, black);
    machine.paint(target.x + 2, target.y + 2, black, black);
    drawBeamLines(machine, saucer, target, black);
    drawDome(machine, saucer, black);
    drawMiddleLine(machine, saucer, white);
    // The body is filled whole in its own colour first, so the black fill after it starts on that
    // colour and this time blackens all of it.
    drawBody(machine, saucer, bodyColour);
    drawBody(machine, saucer, black);
}

} // namespace

void flySpaceShip(Machine& machine, Program&) {
    const int endColumn = static_cast<int>(wholePart(machine.random() * 200)) + 25;
    Saucer saucer;
    saucer.y = static_cast<int>(wholePart(machine.random() * 150)) + 15;
    // Near the bottom the saucer drifts off the screen; the drawing services clip it.
    glideIn(machine, saucer, endColumn);
    hover(machine, saucer);
    BeamTarget target;
    // From the saucer's row number up to the right edge, whatever its column.
    target.x = static_cast<int>(wholePart((320 - saucer.y) * machine.random())) + saucer.y;
    target.y = static_cast<int>(wholePart(machine.random() * 165));
    fireBeam(machine, saucer, target);
    vanish(machine, saucer, target);
}

} // namespace drowsel
