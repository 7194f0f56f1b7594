// Razaduz Uziru RO: sweeps of lines from a random centre to the border, clockwise round the screen,
// under a colour that steps every few lines and palette sets that shift every few sweeps. With
// colour stepping off, whole sweeps alternate between a random colour and black.
#include "savers/Razaduz.h"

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

constexpr int screenRight = 320;
constexpr int screenBottom = 200;
constexpr int black = 0;
constexpr int lastColour = 255;
constexpr std::int32_t fallbackSet = 4;
constexpr std::int32_t lastSet = 6;
constexpr std::int32_t lastCount = 32000;

// How the line colour climbs: by the up step every up-step lines, or by 1 every down-count lines.
struct ColourStepping {
    std::int32_t upStep = 0;
    std::int32_t downCount = 0; // kept wider than 16 bits, which cannot hold the size of -32768
    bool on() const { return upStep != 0 || downCount != 0; }
};

ColourStepping steppingFor(std::int16_t rate) {
    if (rate > 0) return {rate, 0};
    if (rate < 0) return {0, -std::int32_t{rate}};
    return {};
}

// A colour that would reach 255 or beyond falls back to 1 instead.
int steppedColour(int colour, std::int32_t increment) {
    return advancedColour(colour, increment, lastColour - increment);
}

enum class Side { Top = 1, Right, Bottom, Left };

// Each side runs its border coordinate from one corner to the other, clockwise round the screen.
struct SideRun {
    Side side;
    int from;
    int to;
};

constexpr std::array<SideRun, 4> clockwiseSides{{
    {Side::Top, 0, screenRight},
    {Side::Right, 0, screenBottom},
    {Side::Bottom, screenRight, 0},
    {Side::Left, screenBottom, 0},
}};

// The right and bottom sides lie one pixel beyond the screen; their lines are clipped there.
ScreenPoint borderPoint(Side side, int v) {
    switch (side) {
    case Side::Top:
        return {v, 0};
    case Side::Right:
        return {screenRight, v};
    case Side::Bottom:
        return {v, screenBottom};
    case Side::Left:
        break;
    }
    return {0, v};
}

// A damaged file may hold a step below 1, with which a side would never reach its far corner;
// 1 is the nearest step that does.
std::int32_t workableStep(std::int16_t step) { return std::max<std::int32_t>(step, 1); }

class RazaduzRun {
public:
    RazaduzRun(Machine& machine, Program& program, const RazaduzTrace& trace)
        : machine_(machine), program_(program), settings_(program.settings), trace_(trace),
          stepping_(steppingFor(settings_.prismColorRate)), step_(workableStep(settings_.prismStep)) {}

    void start() {
        machine_.selectMode(ScreenMode::Mode13);
        machine_.clearScreen();
        applyStartingSet();
        colour_ = drawnColour();
    }

    // One fan of lines and what follows it; returns true when a poll found a key.
    bool runSweep() {
        if (settings_.prismShipRate == sweepCounter_) {
            if (trace_.shipFlies) trace_.shipFlies();
            flySpaceShip(machine_, program_);
            sweepCounter_ = 0;
        }
        centre_ = {static_cast<int>(wholePart(machine_.random() * screenRight)),
                   static_cast<int>(wholePart(machine_.random() * screenBottom))};
        for (const SideRun& run : clockwiseSides)
            if (drawSide(run)) return true;
        sweepCounter_ = countedOn(sweepCounter_);
        shiftCounter_ = countedOn(shiftCounter_);
        if (settings_.prismShiftRate == shiftCounter_ && stepping_.on()) {
            shiftToDifferentSet();
        } else if (!stepping_.on()) {
            colour_ = drawnColour();
            // Every other sweep is drawn in black, erasing the one before it.
            if (sweepCounter_ % 2 == 0) colour_ = black;
        }
        machine_.randomizeFromClock();
        return keyPressed(machine_);
    }

private:
    // The shift counter doubles as the requested set: rotating to it applies the set after it.
    void applyStartingSet() {
        if (settings_.prismShiftRate >= 1 && stepping_.on()) {
            shiftCounter_ = settings_.prismShiftRate;
            currentSet_ = settings_.prismShiftRate;
            rotatePalette(machine_, program_.palettes, shiftCounter_, currentSet_);
            shiftCounter_ = 0;
        } else {
            applyPaletteSet(machine_, program_.palettes, fallbackSet);
        }
    }

    int drawnColour() { return static_cast<int>(roundHalfEven(machine_.random() * 255 + 1)); }

    // Both counters start again at 1 after 32000. The shift counter is not held to the six sets
    // while it counts: every shift rate the settings menu accepts (1 to 32000) then shifts the
    // palette every that many sweeps, and the counter only names a set once it has been redrawn.
    static std::int32_t countedOn(std::int32_t counter) { return counter < lastCount ? counter + 1 : 1; }

    bool drawSide(const SideRun& run) {
        const bool forward = run.from < run.to;
        const std::int32_t stride = forward ? step_ : -step_;
        for (std::int32_t v = run.from; forward ? v <= run.to : v >= run.to; v += stride)
            if (drawLine(run.side, borderPoint(run.side, static_cast<int>(v)))) return true;
        return false;
    }

    bool drawLine(Side side, ScreenPoint end) {
        ++lineCounter_;
        machine_.line(centre_.x, centre_.y, end.x, end.y, colour_);
        if (trace_.lineDrawn)
            trace_.lineDrawn({static_cast<int>(side), centre_.x, centre_.y, end.x, end.y, colour_});
        machine_.delayLoop(settings_.prismDelay);
        stepColour();
        return keyPressed(machine_);
    }

    void stepColour() {
        if (stepping_.upStep != 0 && lineCounter_ == stepping_.upStep) {
            lineCounter_ = 0;
            colour_ = steppedColour(colour_, stepping_.upStep);
        } else if (stepping_.downCount != 0 && lineCounter_ == stepping_.downCount) {
            lineCounter_ = 0;
            colour_ = steppedColour(colour_, 1);
        }
    }

    // A random set other than the one in use; a draw of 7 stands for set 1.
    void shiftToDifferentSet() {
        do {
            shiftCounter_ = static_cast<std::int32_t>(roundHalfEven(machine_.random() * 6 + 1));
        } while (shiftCounter_ == currentSet_);
        if (shiftCounter_ == lastSet + 1) shiftCounter_ = 1;
        if (trace_.paletteShifts) trace_.paletteShifts(shiftCounter_);
        rotatePalette(machine_, program_.palettes, shiftCounter_, currentSet_);
        shiftCounter_ = 0;
    }

    Machine& machine_;
    Program& program_;
    const SettingsRecord& settings_;
    const RazaduzTrace& trace_;
    const ColourStepping stepping_;
    const std::int32_t step_;
    int colour_ = 0;
    // Wider than the 32 bits it would need otherwise: with colour stepping off nothing resets it,
    // and about a day of lines would overflow them.
    std::int64_t lineCounter_ = 0;
    std::int32_t sweepCounter_ = 1;
    std::int32_t shiftCounter_ = 0;
    std::int32_t currentSet_ = 0;
    ScreenPoint centre_;
};

} // namespace

void runRazaduz(Machine& machine, Program& program) { runRazaduz(machine, program, {}); }

void runRazaduz(Machine& machine, Program& program, const RazaduzTrace& trace) {
    RazaduzRun run(machine, program, trace);
    run.start();
    while (!run.runSweep()) {
    }
}

} // namespace drowsel
