// Crazy Circles III: four discs of one radius travel on mirrored diagonal courses in four legs of
// random length, wrap round inside their band and now and then jump to new places; the screen is
// never cleared, so their trails pile up.
#include "savers/CrazyCircles.h"

#include "core/Program.h"
#include "display/BasicMath.h"
#include "display/Machine.h"
#include "savers/shared/PaletteRotation.h"
#include "savers/shared/SaverSteps.h"
#include "savers/shared/SpaceShip.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace drowsel {
namespace {

constexpr int circleCount = 4;
constexpr int legCount = 4;
constexpr std::int32_t startingSet = 3;
constexpr std::int32_t lastSet = 6;
constexpr int lastColour = 255;
constexpr int longestLeg = 250;
constexpr std::int16_t lastShipCount = 32000;
// Above this radius no row lies strictly inside the band, and placing the circles would never end.
constexpr int largestPlaceableRadius = 98;

enum class Across { Right, Left };
enum class UpDown { Down, Up };

struct Course {
    Across x;
    UpDown y;
};

// The course of each circle in each leg.
constexpr std::array<std::array<Course, circleCount>, legCount> legCourses{{
    {{{Across::Right, UpDown::Up},
      {Across::Left, UpDown::Up},
      {Across::Right, UpDown::Down},
      {Across::Left, UpDown::Down}}},
    {{{Across::Left, UpDown::Up},
      {Across::Right, UpDown::Up},
      {Across::Left, UpDown::Down},
      {Across::Right, UpDown::Down}}},
    {{{Across::Left, UpDown::Down},
      {Across::Right, UpDown::Down},
      {Across::Left, UpDown::Up},
      {Across::Right, UpDown::Up}}},
    {{{Across::Right, UpDown::Down},
      {Across::Left, UpDown::Down},
      {Across::Right, UpDown::Up},
      {Across::Left, UpDown::Up}}},
}};

// Where the centres live: strictly inside for placing, the edges themselves for wrapping.
struct Band {
    std::int16_t xLo;
    std::int16_t xHi;
    std::int16_t yLo;
    std::int16_t yHi;
};

Band bandFor(int radius) {
    return {static_cast<std::int16_t>(radius + 1), static_cast<std::int16_t>(319 - radius),
            static_cast<std::int16_t>(radius + 1), static_cast<std::int16_t>(199 - radius)};
}

// A damaged file may hold any radius. A negative one has no circle to draw (the fill would then
// flood the screen), and one above 98 leaves no row to place a centre on: both take the nearest
// radius that works.
int workableRadius(std::int16_t radius) { return std::clamp<int>(radius, 0, largestPlaceableRadius); }

struct Centre {
    std::int16_t x = 0;
    std::int16_t y = 0;
};

std::int16_t moved(std::int16_t coordinate, std::int16_t shift, bool forward) {
    return static_cast<std::int16_t>(forward ? coordinate + shift : coordinate - shift);
}

class CirclesRun {
public:
    CirclesRun(Machine& machine, Program& program, const CrazyCirclesTrace& trace)
        : machine_(machine), program_(program), settings_(program.settings), trace_(trace),
          radius_(workableRadius(settings_.circlesRadius)), band_(bandFor(radius_)) {}

    void start() {
        machine_.randomizeFromClock();
        machine_.selectMode(ScreenMode::Mode13);
        applyPaletteSet(machine_, program_.palettes, startingSet);
        currentSet_ = startingSet;
        machine_.clearScreen();
        placeCircles();
        legLength_ = static_cast<int>(wholePart(machine_.random() * longestLeg));
        stepsUntilPlacing_ = drawnStepsUntilPlacing();
    }

    // Four legs and a palette step; returns true when a poll found a key.
    bool runCycle() {
        for (int leg = 1; leg <= legCount; ++leg) {
            if (runLeg(leg)) return true;
            legLength_ = static_cast<int>(roundHalfEven(machine_.random() * longestLeg + 1));
            if (leg == 2) countTowardsShip();
        }
        paletteStep();
        return keyPressed(machine_);
    }

private:
    void placeCircles() {
        machine_.randomizeFromClock();
        for (Centre& centre : centres_) {
            do {
                centre.x =
                    static_cast<std::int16_t>(wholePart((320 - radius_) * machine_.random() + radius_ + 1));
            } while (!(band_.xLo < centre.x && centre.x < band_.xHi));
            do {
                centre.y =
                    static_cast<std::int16_t>(wholePart((200 - radius_) * machine_.random() + radius_ + 1));
            } while (!(band_.yLo < centre.y && centre.y < band_.yHi));
        }
    }

    std::int16_t drawnStepsUntilPlacing() {
        const double first = machine_.random();
        const double second = machine_.random();
        return static_cast<std::int16_t>(wholePart(first * legLength_ * second * 10));
    }

    bool runLeg(int leg) {
        if (trace_.legBegins) trace_.legBegins(leg);
        const auto& courses = legCourses[static_cast<std::size_t>(leg - 1)];
        for (int step = 1; step <= legLength_; ++step)
            if (runStep(courses)) return true;
        return false;
    }

    bool runStep(const std::array<Course, circleCount>& courses) {
        if (++tick_ >= stepsUntilPlacing_) {
            tick_ = 0;
            placeCircles();
            stepsUntilPlacing_ = drawnStepsUntilPlacing();
        }
        drawDiscs();
        if (keyPressed(machine_)) return true;
        for (std::size_t i = 0; i < centres_.size(); ++i) moveCircle(centres_[i], courses[i], i % 2 == 0);
        machine_.delayLoop(settings_.circlesDelay);
        return false;
    }

    // Each disc takes the next colour, and one more is skipped after the four.
    void drawDiscs() {
        for (std::size_t i = 0; i < centres_.size(); ++i) {
            colour_ = advancedColour(colour_, 1, lastColour);
            const Centre& centre = centres_[i];
            machine_.circle(centre.x, centre.y, radius_, colour_);
            machine_.paint(centre.x, centre.y, colour_, colour_);
            if (trace_.discDrawn)
                trace_.discDrawn({static_cast<int>(i) + 1, centre.x, centre.y, radius_, colour_});
        }
        colour_ = advancedColour(colour_, 1, lastColour);
    }

    // Circles 1 and 3 move in y only on a column divisible by 3, circles 2 and 4 on an even one.
    void moveCircle(Centre& centre, Course course, bool movesOnThirds) {
        centre.x = moved(centre.x, settings_.circlesShiftX, course.x == Across::Right);
        wrap(centre, course);
        const bool movesInY = movesOnThirds ? centre.x % 3 == 0 : centre.x % 2 == 0;
        if (movesInY) centre.y = moved(centre.y, settings_.circlesShiftY, course.y == UpDown::Down);
    }

    // Only the edge moved towards is tested; y is tested before it moves, so a disc may be drawn
    // once a shift beyond the band before it wraps.
    void wrap(Centre& centre, Course course) const {
        if (course.x == Across::Right && centre.x >= band_.xHi) centre.x = band_.xLo;
        if (course.x == Across::Left && centre.x <= band_.xLo) centre.x = band_.xHi;
        if (course.y == UpDown::Down && centre.y >= band_.yHi) centre.y = band_.yLo;
        if (course.y == UpDown::Up && centre.y <= band_.yLo) centre.y = band_.yHi;
    }

    void countTowardsShip() {
        shipCounter_ = shipCounter_ < lastShipCount ? static_cast<std::int16_t>(shipCounter_ + 1) : 1;
        if (settings_.circlesShipRate != shipCounter_) return;
        if (trace_.shipFlies) trace_.shipFlies();
        flySpaceShip(machine_, program_);
        shipCounter_ = 0;
    }

    // The requested set counts 1 to 6; the palette moves on one time in five.
    void paletteStep() {
        requestedSet_ = requestedSet_ < lastSet ? requestedSet_ + 1 : 1;
        const long chance = wholePart(machine_.random() * 15);
        if (chance % 5 == 0) rotatePalette(machine_, program_.palettes, requestedSet_, currentSet_);
    }

    Machine& machine_;
    Program& program_;
    const SettingsRecord& settings_;
    const CrazyCirclesTrace& trace_;
    const int radius_;
    const Band band_;
    std::array<Centre, circleCount> centres_{};
    int colour_ = 0;
    int legLength_ = 0;
    std::int16_t tick_ = 0;
    std::int16_t stepsUntilPlacing_ = 0;
    std::int16_t shipCounter_ = 0;
    std::int32_t requestedSet_ = 0;
    std::int32_t currentSet_ = 0;
};

} // namespace

void runCrazyCircles(Machine& machine, Program& program) { runCrazyCircles(machine, program, {}); }

void runCrazyCircles(Machine& machine, Program& program, const CrazyCirclesTrace& trace) {
    CirclesRun run(machine, program, trace);
    run.start();
    while (!run.runCycle()) {
    }
}

} // namespace drowsel
