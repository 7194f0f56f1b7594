// The falling star, the airplane and the space ship of the Night Moon scene.
#include "savers/NightMoonFlyBys.h"

#include "core/SettingsRecord.h"
#include "display/BasicMath.h"
#include "display/Machine.h"

#include <cstdlib>

namespace drowsel {

namespace {

constexpr int black = 0;
constexpr int white = 15;
constexpr int domeColour = 4;

// ---- Falling star ---------------------------------------------------------------------------

void streakFallingStar(Machine& machine, const FallingStar& star) {
    int x = star.x;
    int y = star.y;
    for (int pixel = 0; pixel < star.length; ++pixel) {
        machine.point(x, y, white);
        machine.delayLoop(star.pausePerPixel);
        x -= star.slope;
        ++y;
    }
}

// Retraces the streak three times as fast; near the moon's centre it paints white, so the moon is
// not holed.
void fadeFallingStar(Machine& machine, const FallingStar& star, const Moon& moon) {
    int x = star.x;
    int y = star.y;
    for (int pixel = 0; pixel < star.length; ++pixel) {
        const bool nearMoonCentre = std::abs(x - moon.x) < 4 && std::abs(y - moon.y) < 4;
        machine.point(x, y, nearMoonCentre ? white : black);
        machine.delayLoop(star.pausePerPixel / 3);
        x -= star.slope;
        ++y;
    }
}

// ---- Airplane -------------------------------------------------------------------------------

constexpr double fuselageAspect = 1.0 / 9;

void drawFuselage(Machine& machine, int n, int y, int colour) {
    machine.circle(n, y, 20, colour, fuselageAspect);
    machine.paint(n, y, colour, colour);
}

void drawVerticalFin(Machine& machine, int n, int y, int colour) {
    machine.line(n + 20, y, n + 20, y - 10, colour);
}

// The fin is its two lines only; the triangle they make with the fuselage stays open.
void drawAirplane(Machine& machine, int n, int y, int colour) {
    drawFuselage(machine, n, y, colour);
    drawVerticalFin(machine, n, y, colour);
    machine.line(n + 20, y - 10, n + 10, y, colour);
}

// The black fill clears the fuselage and the fin joined to it.
void eraseAirplane(Machine& machine, int n, int y) {
    drawFuselage(machine, n, y, black);
    drawVerticalFin(machine, n, y, black);
}

// ---- Space ship -----------------------------------------------------------------------------

constexpr int saucerRadius = 20;
constexpr double saucerAspect = 0.4;
constexpr int domeRise = 10; // 0.4 × 20 + 2 rows above the body's centre
constexpr int beamPause = 28000;

void drawSaucerBody(Machine& machine, int x, int y, int colour) {
    machine.circle(x, y, saucerRadius, colour, saucerAspect);
}

void fillSaucerBody(Machine& machine, int x, int y, int colour) { machine.paint(x, y, colour, colour); }

void drawMiddleLine(Machine& machine, int x, int y, int colour) {
    machine.line(x - saucerRadius, y, x + saucerRadius, y, colour);
}

void drawDome(Machine& machine, int x, int y, int outline, int fill) {
    machine.circle(x, y - domeRise, 2, outline);
    machine.paint(x, y - domeRise, fill, fill);
}

void drawSaucer(Machine& machine, int x, int y) {
    drawSaucerBody(machine, x, y, white);
    fillSaucerBody(machine, x, y, white);
    drawMiddleLine(machine, x, y, black);
    drawDome(machine, x, y, domeColour, domeColour);
}

// Leaves the inside of the body; the next position's body is drawn over it.
void eraseSaucerOutline(Machine& machine, int x, int y) {
    drawSaucerBody(machine, x, y, black);
    drawMiddleLine(machine, x, y, black);
    drawDome(machine, x, y, domeColour, black);
}

void showHoveringSaucer(Machine& machine, int x, int y) {
    drawDome(machine, x, y, black, black);
    drawMiddleLine(machine, x, y, black);
    drawSaucerBody(machine, x, y, white);
    fillSaucerBody(machine, x, y, white);
    drawMiddleLine(machine, x, y, black);
    drawDome(machine, x, y, domeColour, domeColour);
}

struct Beam {
    int fromX;
    int fromY;
    int toX;
    int toY;
};

void drawBeamLines(Machine& machine, const Beam& beam, int colour) {
    machine.line(beam.fromX, beam.fromY, beam.toX, beam.toY, colour);
    machine.line(beam.fromX, beam.fromY + 1, beam.toX, beam.toY + 1, colour);
}

void drawBlast(Machine& machine, const Beam& beam, int radius, int colour) {
    machine.circle(beam.toX, beam.toY, radius, colour);
    machine.paint(beam.toX + 2, beam.toY + 2, colour, colour);
}

// Fifteen stages through colours 1 to 15 while the blast swells from radius 5 to 19.
void fireBeam(Machine& machine, const Beam& beam) {
    for (int colour = 1; colour <= 15; ++colour) {
        drawBeamLines(machine, beam, colour);
        drawBlast(machine, beam, colour + 4, colour);
        machine.delayLoop(beamPause);
    }
}

// The white middle line joins the body's two halves, so the black fill clears all of it.
void removeSaucer(Machine& machine, int x, int y) {
    drawDome(machine, x, y, black, black);
    drawMiddleLine(machine, x, y, white);
    drawSaucerBody(machine, x, y, black);
    fillSaucerBody(machine, x, y, black);
}

} // namespace

FallingStar chooseFallingStarShape(Machine& machine) {
    FallingStar star;
    star.length = static_cast<std::int16_t>(randomBelow(machine, 175) + 1);
    star.pausePerPixel = static_cast<std::int16_t>(randomBelow(machine, 500) + 3);
    star.slope = randomBelow(machine, 4);
    if (star.length % 2 == 0) star.slope = static_cast<std::int16_t>(-star.slope);
    return star;
}

// A first draw may end exactly on row 299; a star drawn again must end higher. The slope keeps the
// sign the first length gave it.
void placeFallingStar(Machine& machine, FallingStar& star) {
    star.x = static_cast<std::int16_t>(randomBelow(machine, 640) + 1);
    star.y = static_cast<std::int16_t>(randomBelow(machine, 200) + 1);
    if (star.y + star.length <= 300) return;
    do {
        star.y = static_cast<std::int16_t>(randomBelow(machine, 200) + 1);
        star.length = static_cast<std::int16_t>(randomBelow(machine, 175) + 1);
    } while (star.y + star.length >= 300);
}

void checkFallingStar(Machine& machine, NightMoonState& state) {
    if (!state.fallingStar.due()) return;
    FallingStar star = chooseFallingStarShape(machine);
    // After the first falling star its own rule sets the interval, whatever the setting says.
    state.fallingStar.interval = static_cast<std::int16_t>(randomBelow(machine, 20) + 1);
    state.fallingStar.counter = 0;
    placeFallingStar(machine, star);
    streakFallingStar(machine, star);
    machine.delayLoop(20000);
    fadeFallingStar(machine, star, state.moon);
    redrawMoon(machine, state.moon);
}

// From the right edge to past the left one, one column per drawing and sinking a row every five.
void checkAirplane(Machine& machine, const SettingsRecord& settings, NightMoonState& state) {
    if (!state.airplane.due()) return;
    state.airplane.counter = 0;
    state.airplane.interval = rateOrRandom(settings.nightMoonPlaneRate, machine, 30, 11);
    auto y = static_cast<std::int16_t>(roundHalfEven(machine.random() * 150 + 15));
    const int colour = randomBelow(machine, 15) + 1;
    const Moon& moon = state.moon;
    for (int n = 640; n >= -20; --n) {
        drawAirplane(machine, n, y, colour);
        eraseAirplane(machine, n, y);
        if (std::abs(n - moon.x) <= moon.radius && std::abs(y - moon.y) <= 10) redrawMoon(machine, moon);
        if (n % 5 == 0) ++y;
    }
    redrawMoon(machine, moon);
}

// Glides in from the left edge, hovers one column past its last, fires into the city and vanishes.
void checkSpaceShip(Machine& machine, const SettingsRecord& settings, NightMoonState& state) {
    if (!state.spaceShip.due()) return;
    state.spaceShip.counter = 0;
    state.spaceShip.interval = rateOrRandom(settings.nightMoonShipRate, machine, 25, 10);
    const int lastFlightColumn = randomBelow(machine, 100) + 25;
    int y = randomBelow(machine, 200) + 15;
    const Moon& moon = state.moon;
    int x = 1;
    for (; x <= lastFlightColumn; ++x) {
        drawSaucer(machine, x, y);
        eraseSaucerOutline(machine, x, y);
        if (x % 3 == 0) ++y;
        if (x + 11 == moon.x && y + 11 == moon.y) redrawMoon(machine, moon);
    }
    showHoveringSaucer(machine, x, y);
    // The target column is drawn from the ship's row up to 479, a row in the city below.
    const int targetX = y + randomBelow(machine, 480 - y);
    const int targetY = randomBelow(machine, 165) + 300;
    const Beam beam{x, y, targetX, targetY};
    fireBeam(machine, beam);
    drawBlast(machine, beam, 20, black);
    drawBeamLines(machine, beam, black);
    removeSaucer(machine, x, y);
    redrawMoon(machine, moon);
}

} // namespace drowsel
