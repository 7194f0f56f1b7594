// Night Moon: a city at night seen through its lit windows, with stars, a climbing moon, blinking
// warning lights and, now and then, a fly-by.
#include "savers/NightMoon.h"

#include "core/Program.h"
#include "display/BasicMath.h"
#include "display/Machine.h"
#include "savers/NightMoonFlyBys.h"

#include <array>
#include <cstdlib>

namespace drowsel {

namespace {

constexpr int black = 0;
constexpr int moonColour = 15;
constexpr int lightColour = 4;
constexpr int starsAtStart = 900;

// A building is only a column of window dots; above it lies its strip of sky.
struct Building {
    int left;          // x0
    int windowWidth;   // W
    int top;           // T
    int windowHeight;  // H: building 11's reaches below the screen, where its dots are clipped
    int skyLeft;       // S
    int windowSpacing; // each pass of the lit windows starts this many columns further right, and
                       // its rows follow in this step
};

constexpr std::array<Building, 13> buildings{{
    {1, 60, 360, 120, 0, 2},
    {60, 60, 320, 160, 60, 3},
    {120, 40, 400, 80, 120, 3},
    {160, 40, 310, 170, 160, 3},
    {200, 50, 370, 110, 200, 3},
    {250, 50, 310, 170, 250, 3},
    {300, 40, 400, 80, 300, 3},
    {340, 60, 280, 200, 340, 3},
    {400, 40, 350, 130, 400, 3},
    {440, 60, 300, 180, 440, 3},
    {500, 60, 400, 180, 500, 3},
    {560, 40, 360, 120, 560, 3},
    {600, 40, 400, 80, 600, 3},
}};

struct WarningLight {
    int x;
    int y;
    int radius;
};

constexpr std::array<WarningLight, 5> warningLights{{
    {347, 278, 2},
    {392, 278, 2},
    {166, 308, 1},
    {197, 308, 1},
    {475, 298, 1},
}};

// What a step of the round does besides its four fixed parts, and where.
enum class Slot { AfterNewStar, AfterWindowsOff, AfterStarsOff, AfterWait, AfterKeyPoll };
enum class Extra { None, Wait, LightOn, LightOff, MoonCheckThenWait, AirplaneCheck };

struct Addition {
    Slot slot = Slot::AfterNewStar;
    Extra extra = Extra::None;
    int light = 0; // 1 to 5, for the light switches
};

// Strips and buildings are numbered 1 to 13.
struct RoundStep {
    int newStarStrip;
    int windowsOffBuilding;
    int starsOffStrip;
    int windowsOnBuilding;
    std::array<Addition, 2> additions;
};

constexpr std::array<RoundStep, 13> roundSteps{{
    {1, 4, 9, 9, {{{Slot::AfterNewStar, Extra::Wait}, {Slot::AfterStarsOff, Extra::LightOn, 5}}}},
    {7, 12, 4, 2, {}},
    {2, 5, 12, 1, {{{Slot::AfterWait, Extra::LightOff, 1}, {Slot::AfterWait, Extra::LightOff, 2}}}},
    {9, 11, 13, 5, {}},
    {13, 3, 6, 12, {{{Slot::AfterStarsOff, Extra::LightOff, 3}}}},
    {3, 10, 7, 4, {}},
    {8,
     13,
     2,
     8,
     {{{Slot::AfterNewStar, Extra::LightOff, 4}, {Slot::AfterKeyPoll, Extra::MoonCheckThenWait}}}},
    {4, 1, 11, 13, {{{Slot::AfterStarsOff, Extra::LightOff, 5}}}},
    {6, 8, 1, 10, {{{Slot::AfterKeyPoll, Extra::LightOn, 4}}}},
    {11, 7, 3, 3, {{{Slot::AfterWindowsOff, Extra::AirplaneCheck}}}},
    {5, 2, 10, 7, {}},
    {10, 6, 8, 11, {{{Slot::AfterWindowsOff, Extra::LightOn, 3}}}},
    {12, 9, 5, 6, {}},
}};

struct Point {
    std::int16_t x;
    std::int16_t y;
};

struct Scene {
    Machine& machine;
    const SettingsRecord& settings;
    NightMoonState state;
};

const Building& building(int number) { return buildings.at(static_cast<std::size_t>(number - 1)); }

bool keyWasPressed(Machine& machine) { return !machine.pollKey().empty(); }

void wait(Scene& scene) {
    for (int run = 0; run < 10; ++run) scene.machine.delayLoop(scene.settings.nightMoonDelay);
}

void plot(Machine& machine, Point point, int colour) { machine.point(point.x, point.y, colour); }

Point windowPoint(Machine& machine, int number) {
    const Building& b = building(number);
    const auto x = static_cast<std::int16_t>(b.left + randomBelow(machine, b.windowWidth));
    return Point{x, static_cast<std::int16_t>(b.top + randomBelow(machine, b.windowHeight))};
}

Point skyPoint(Machine& machine, int number) {
    const Building& b = building(number);
    const auto x = static_cast<std::int16_t>(b.skyLeft + randomBelow(machine, b.windowWidth));
    return Point{x, randomBelow(machine, b.top)};
}

bool inMoonBands(Point point, const Moon& moon) {
    return std::abs(point.x - moon.x) <= moon.radius || std::abs(point.y - moon.y) <= moon.radius;
}

// Every strip is wider and taller than the moon's bands can be (33 pixels at most), so a point
// outside them is always found.
Point moonSafeSkyPoint(Scene& scene, int strip) {
    Point point{};
    do {
        point = skyPoint(scene.machine, strip);
    } while (inMoonBands(point, scene.state.moon));
    return point;
}

void drawDisc(Machine& machine, int x, int y, int radius, int outline, int fill) {
    machine.circle(x, y, radius, outline);
    machine.paint(x, y, fill, fill);
}

void switchLightOn(Machine& machine, int number) {
    const WarningLight& light = warningLights.at(static_cast<std::size_t>(number - 1));
    drawDisc(machine, light.x, light.y, light.radius, lightColour, lightColour);
}

// The black fill also takes away anything lit that touches the light.
void switchLightOff(Machine& machine, int number) {
    const WarningLight& light = warningLights.at(static_cast<std::size_t>(number - 1));
    drawDisc(machine, light.x, light.y, light.radius, lightColour, black);
}

// ---- Start ----------------------------------------------------------------------------------

std::int16_t startingBuildingColour(Scene& scene) {
    const std::int16_t setting = scene.settings.nightMoonBuildingColor;
    if (setting != 0) return setting;
    // 1 to 16 with the ends half as likely; 16 then joins 15.
    const long colour = roundHalfEven(scene.machine.random() * 15 + 1);
    return static_cast<std::int16_t>(colour == 16 ? 15 : colour);
}

void chooseIntervals(Scene& scene) {
    NightMoonState& state = scene.state;
    Machine& machine = scene.machine;
    state.fallingStar.interval = rateOrRandom(scene.settings.nightMoonStarRate, machine, 15, 1);
    state.spaceShip.interval = rateOrRandom(scene.settings.nightMoonShipRate, machine, 25, 10);
    state.buildingColour = startingBuildingColour(scene);
    state.airplane.interval = rateOrRandom(scene.settings.nightMoonPlaneRate, machine, 30, 11);
    state.moonMove.interval = static_cast<std::int16_t>(randomBelow(machine, 5) + 2);
}

// The first stars take the colour the main menu left; later ones grey, cyan and blue in turn, the
// last rule that applies winning and the colour staying until changed.
bool drawStarrySky(Scene& scene) {
    Machine& machine = scene.machine;
    int colour = machine.textForeground();
    for (int star = 1; star <= starsAtStart; ++star) {
        if (star % 7 == 0) colour = 7;
        if (star % 15 == 0) colour = 3;
        if (star % 30 == 0) colour = 1;
        machine.point(randomBelow(machine, 640) + 1, randomBelow(machine, 400) + 1, colour);
        if (keyWasPressed(machine)) return true;
    }
    return false;
}

// Three passes over each building, each a little further right; two rows out of three get dots, which
// reads as floors (building 1 gets every row).
void lightAllWindows(Scene& scene) {
    Machine& machine = scene.machine;
    for (const Building& b : buildings) {
        for (int pass = 0; pass < 3; ++pass) {
            const int passLeft = b.left + pass * b.windowSpacing;
            for (int y = b.top; y <= 480; y += b.windowSpacing) {
                machine.point(passLeft + randomBelow(machine, b.windowWidth), y, scene.state.buildingColour);
                machine.point(passLeft + randomBelow(machine, b.windowWidth), y + 1,
                              scene.state.buildingColour);
            }
        }
    }
}

// Returns true when a key was seen.
bool drawStartingScene(Scene& scene) {
    Machine& machine = scene.machine;
    machine.clearScreen();
    machine.selectMode(ScreenMode::Mode12);
    machine.randomizeFromClock();
    chooseIntervals(scene);
    if (drawStarrySky(scene)) return true;
    lightAllWindows(scene);
    for (int light = 1; light <= 5; ++light) switchLightOn(machine, light);
    return keyWasPressed(machine);
}

// ---- The round ------------------------------------------------------------------------------

void checkMoon(Scene& scene) {
    Machine& machine = scene.machine;
    RoundCount& moonMove = scene.state.moonMove;
    Moon& moon = scene.state.moon;
    if (!moonMove.due()) return;
    moonMove.counter = 0;
    moonMove.interval = static_cast<std::int16_t>(randomBelow(machine, 5) + 2);
    moon.radius = radiusLeavingRow(moon);
    drawDisc(machine, moon.x, moon.y, moon.radius, black, black);
    moon = movedMoon(moon);
    drawDisc(machine, moon.x, moon.y, moon.radius, moonColour, moonColour);
}

void plotNewStar(Scene& scene, int strip) {
    static constexpr std::array<int, 3> colourOfRound{7, 3, 1}; // rounds 1, 2, 3 of every three
    plot(scene.machine, moonSafeSkyPoint(scene, strip),
         colourOfRound.at(static_cast<std::size_t>(scene.state.roundOfThree - 1)));
}

void switchWindowsOff(Scene& scene, int number) {
    for (int dot = 0; dot < 70; ++dot) plot(scene.machine, windowPoint(scene.machine, number), black);
}

void switchStarsOff(Scene& scene, int strip) {
    for (int dot = 0; dot < 140; ++dot) plot(scene.machine, moonSafeSkyPoint(scene, strip), black);
}

void switchWindowsOn(Scene& scene, int number) {
    for (int dot = 0; dot < 2; ++dot)
        plot(scene.machine, windowPoint(scene.machine, number), scene.state.buildingColour);
}

void doAdditions(Scene& scene, const RoundStep& step, Slot slot) {
    for (const Addition& addition : step.additions) {
        if (addition.slot != slot) continue;
        switch (addition.extra) {
        case Extra::None:
            break;
        case Extra::Wait:
            wait(scene);
            break;
        case Extra::LightOn:
            switchLightOn(scene.machine, addition.light);
            break;
        case Extra::LightOff:
            switchLightOff(scene.machine, addition.light);
            break;
        case Extra::MoonCheckThenWait:
            checkMoon(scene);
            wait(scene);
            break;
        case Extra::AirplaneCheck:
            checkAirplane(scene.machine, scene.settings, scene.state);
            break;
        }
    }
}

// Returns true when a key was seen.
bool playStep(Scene& scene, const RoundStep& step) {
    plotNewStar(scene, step.newStarStrip);
    doAdditions(scene, step, Slot::AfterNewStar);
    switchWindowsOff(scene, step.windowsOffBuilding);
    doAdditions(scene, step, Slot::AfterWindowsOff);
    switchStarsOff(scene, step.starsOffStrip);
    doAdditions(scene, step, Slot::AfterStarsOff);
    switchWindowsOn(scene, step.windowsOnBuilding);
    wait(scene);
    doAdditions(scene, step, Slot::AfterWait);
    if (keyWasPressed(scene.machine)) return true;
    doAdditions(scene, step, Slot::AfterKeyPoll);
    return false;
}

void endRound(Scene& scene) {
    Machine& machine = scene.machine;
    switchLightOn(machine, 1);
    switchLightOn(machine, 2);
    checkFallingStar(machine, scene.state);
    wait(scene);
    refreshMoon(machine, scene.state.moon);
    checkSpaceShip(machine, scene.settings, scene.state);
    machine.randomizeFromClock();
}

void countRound(NightMoonState& state) {
    for (RoundCount* count : {&state.moonMove, &state.fallingStar, &state.spaceShip, &state.airplane})
        ++count->counter;
    state.roundOfThree = state.roundOfThree % 3 + 1;
}

// Returns true when a key was seen.
bool playRound(Scene& scene) {
    countRound(scene.state);
    if (keyWasPressed(scene.machine)) return true;
    refreshMoon(scene.machine, scene.state.moon);
    for (const RoundStep& step : roundSteps)
        if (playStep(scene, step)) return true;
    endRound(scene);
    return false;
}

} // namespace

std::int16_t randomBelow(Machine& machine, int n) {
    return static_cast<std::int16_t>(wholePart(machine.random() * n));
}

std::int16_t rateOrRandom(std::int16_t rate, Machine& machine, int spread, int least) {
    return rate != 0 ? rate : static_cast<std::int16_t>(randomBelow(machine, spread) + least);
}

void refreshMoon(Machine& machine, const Moon& moon) {
    drawDisc(machine, moon.x, moon.y, moon.radius, moonColour, moonColour);
}

void redrawMoon(Machine& machine, const Moon& moon) {
    drawDisc(machine, moon.x, moon.y, moon.radius, black, black);
    refreshMoon(machine, moon);
}

std::int16_t radiusLeavingRow(const Moon& moon) {
    if (moon.y >= 252) return 16;
    if (moon.y >= 201) return 15;
    if (moon.y >= 151) return 14;
    if (moon.y >= 101) return 13;
    if (moon.y >= 50) return 12;
    return moon.radius;
}

Moon movedMoon(Moon moon) {
    moon.x = static_cast<std::int16_t>(moon.x + 2);
    moon.y = static_cast<std::int16_t>(moon.y + 1);
    if (moon.x == 620) return Moon{};
    return moon;
}

void runNightMoon(Machine& machine, Program& program) {
    Scene scene{machine, program.settings, NightMoonState{}};
    if (drawStartingScene(scene)) return;
    while (!playRound(scene)) {
    }
}

} // namespace drowsel
