// Mirrored II: string-art figures. Each figure joins sequences of points that walk in even steps
// away from four mirrored copies of its start point and of its end point, in up to four passes;
// each figure starts where the one before ended, and every few figures the screen is cleared.
#include "savers/MirroredII.h"

#include "core/Program.h"
#include "display/BasicMath.h"
#include "display/Machine.h"
#include "savers/shared/ScreenWipes.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace drowsel {
namespace {

constexpr int copyCount = 4;
constexpr std::int32_t fallbackSet = 4;
constexpr int lastColour = 255;
constexpr int waitRuns = 10;
// The widest gap between two points of the quarter is 160 pixels across: with a deeper figure
// both steps would always be 0 and the choice of an end point would never end.
constexpr int deepestWorkable = 160;

// A damaged file may hold any depth: below 1 there is nothing to divide by and no sequence to
// hold, above 160 no end point can ever be chosen; both take the nearest depth that works.
int workableDepth(std::int16_t depth) { return std::clamp<int>(depth, 1, deepestWorkable); }

enum class Direction { Rising, Falling };

struct CopyCourse {
    Direction x;
    Direction y;
};

using PassCourses = std::array<CopyCourse, copyCount>;

constexpr Direction up = Direction::Rising;
constexpr Direction down = Direction::Falling;
constexpr PassCourses quarterPass{{{up, up}, {down, down}, {up, up}, {down, down}}};
constexpr PassCourses halfPass{{{down, down}, {up, up}, {down, down}, {up, up}}};
constexpr PassCourses fullFirstSweep{{{down, down}, {down, up}, {up, down}, {up, up}}};
constexpr PassCourses fullSecondSweep{{{up, up}, {up, down}, {down, up}, {down, down}}};

// Pattern n joins copy k of the start side to copy k + offset of the end side, counting round.
constexpr std::array<int, 4> patternOffsets{0, 2, 1, 3};
constexpr std::array<std::int16_t SettingsRecord::*, 4> patternSwitches{
    &SettingsRecord::mirroredPattern1, &SettingsRecord::mirroredPattern2, &SettingsRecord::mirroredPattern3,
    &SettingsRecord::mirroredPattern4};

struct Steps {
    int dx;
    int dy;
    bool bothZero() const { return dx == 0 && dy == 0; }
};

// Division truncates toward zero, as BASIC's \ does.
Steps stepsBetween(ScreenPoint start, ScreenPoint end, int depth) {
    return {std::abs((start.x - end.x) / depth), std::abs((start.y - end.y) / depth)};
}

// The falling rule puts element 1 one step on the rising side and then walks back: start,
// start + step, start, start - step, ... It is not the mirror of the rising sequence.
void fillSequence(std::vector<std::int16_t>& sequence, int step, Direction direction) {
    const int start = sequence[0];
    for (std::size_t r = 1; r < sequence.size(); ++r) {
        const int steps = static_cast<int>(r);
        sequence[r] = static_cast<std::int16_t>(
            direction == Direction::Rising ? start + steps * step : start + step - (steps - 1) * step);
    }
}

// The x and y sequences of one copy of one side, elements 0 to depth.
struct SideSequences {
    std::vector<std::int16_t> x;
    std::vector<std::int16_t> y;

    explicit SideSequences(int depth) : x(static_cast<std::size_t>(depth) + 1), y(x) {}
    void startAt(ScreenPoint point) {
        x[0] = static_cast<std::int16_t>(point.x);
        y[0] = static_cast<std::int16_t>(point.y);
    }
    void fill(Steps steps, CopyCourse course) {
        fillSequence(x, steps.dx, course.x);
        fillSequence(y, steps.dy, course.y);
    }
};

// A colour frequency of 0 would divide by zero; only step 0 is a multiple of 0, so the colour
// changes once at the start of each pass.
bool changesColourAt(int step, int frequency) { return frequency == 0 ? step == 0 : step % frequency == 0; }

// Draws the passes of figures; holds the sixteen sequences for the depth it was made with.
class FigureDrawer {
public:
    FigureDrawer(Machine& machine, const SettingsRecord& settings, int depth)
        : machine_(machine), settings_(settings), depth_(depth), startSides_(makeSides(depth)),
          endSides_(makeSides(depth)) {}

    int depth() const { return depth_; }

    bool drawFigure(ScreenPoint start, ScreenPoint end, std::int16_t& colour) {
        const Steps steps = stepsBetween(start, end, depth_);
        const auto startCopies = mirroredCopies(start.x, start.y);
        const auto endCopies = mirroredCopies(end.x, end.y);
        for (std::size_t k = 0; k < copyCount; ++k) {
            startSides_[k].startAt(startCopies[k]);
            endSides_[k].startAt(endCopies[k]);
        }
        if (settings_.mirroredQuarter == 1 && runPass(quarterPass, steps, colour)) return true;
        if (settings_.mirroredHalf == 1 && runPass(halfPass, steps, colour)) return true;
        if (settings_.mirroredFull == 1)
            return runPass(fullFirstSweep, steps, colour) || runPass(fullSecondSweep, steps, colour);
        return false;
    }

    // Ten runs of the delay loop.
    void wait() {
        for (int run = 0; run < waitRuns; ++run) machine_.delayLoop(settings_.mirroredDelay);
    }

private:
    static std::array<SideSequences, copyCount> makeSides(int depth) {
        return {SideSequences(depth), SideSequences(depth), SideSequences(depth), SideSequences(depth)};
    }

    bool runPass(const PassCourses& courses, Steps steps, std::int16_t& colour) {
        for (std::size_t k = 0; k < copyCount; ++k) {
            startSides_[k].fill(steps, courses[k]);
            endSides_[k].fill(steps, courses[k]);
        }
        for (int step = 0; step <= depth_; ++step) {
            for (std::size_t pattern = 0; pattern < patternSwitches.size(); ++pattern)
                if (settings_.*patternSwitches[pattern] == 1) joinPattern(pattern, step, colour);
            if (changesColourAt(step, settings_.mirroredColorFrequency)) colour = changedColour(colour);
            wait();
            if (keyPressed(machine_)) return true;
        }
        return false;
    }

    void joinPattern(std::size_t pattern, int step, int colour) {
        const auto r = static_cast<std::size_t>(step);
        for (std::size_t k = 0; k < copyCount; ++k) {
            const SideSequences& from = startSides_[k];
            const SideSequences& to =
                endSides_[(k + static_cast<std::size_t>(patternOffsets[pattern])) % copyCount];
            const BoxStyle style = settings_.mirroredShape == 0 ? BoxStyle::Line : BoxStyle::Box;
            machine_.line(from.x[r], from.y[r], to.x[r], to.y[r], colour, style);
        }
    }

    std::int16_t changedColour(std::int16_t colour) const {
        const int shift = settings_.mirroredColorShift;
        return lastColour - shift > colour ? static_cast<std::int16_t>(colour + shift) : std::int16_t{1};
    }

    Machine& machine_;
    const SettingsRecord& settings_;
    const int depth_;
    std::array<SideSequences, copyCount> startSides_;
    std::array<SideSequences, copyCount> endSides_;
};

// An even point of the lower-right quarter: x 160 to 320, y 100 to 200.
ScreenPoint choosePoint(Machine& machine) {
    const auto evenDown = [](long value) { return static_cast<int>(value % 2 == 0 ? value : value - 1); };
    const int x = evenDown(roundHalfEven(machine.random() * 161 + 160));
    const int y = evenDown(roundHalfEven(machine.random() * 101 + 100));
    return {x, y};
}

ScreenPoint chooseEndPoint(Machine& machine, ScreenPoint start, int depth) {
    ScreenPoint end;
    do {
        end = choosePoint(machine);
    } while (stepsBetween(start, end, depth).bothZero());
    return end;
}

std::int32_t startingSet(std::int16_t palette) {
    return palette >= 1 && palette <= 6 ? palette : fallbackSet;
}

// The full pass implies the other two, and the half pass the quarter pass. The record in memory
// keeps the change, so the settings menu shows it and the next save stores it.
void normaliseMirrorSwitches(SettingsRecord& settings) {
    if (settings.mirroredFull == 1) {
        settings.mirroredHalf = 1;
        settings.mirroredQuarter = 1;
    } else if (settings.mirroredFull == 0 && settings.mirroredHalf == 1) {
        settings.mirroredQuarter = 1;
    }
}

// Wipes 1 to 4 of the saver's own numbering; 5 or 6 clear at once.
constexpr std::array<Wipe, 4> mirroredWipes{Wipe::VerticalCurtain, Wipe::ShrinkingBox, Wipe::VerticalBlind,
                                            Wipe::HorizontalCurtain};

int chooseClear(Machine& machine) { return static_cast<int>(roundHalfEven(machine.random() * 5 + 1)); }

void clearScreenBy(Machine& machine, Program& program, int choice, std::int32_t& currentSet) {
    if (choice >= 1 && choice <= static_cast<int>(mirroredWipes.size())) {
        runWipe(machine, program, static_cast<int>(mirroredWipes[static_cast<std::size_t>(choice - 1)]),
                currentSet, currentSet);
    } else {
        machine.clearScreen();
    }
}

} // namespace

bool drawMirroredFigure(Machine& machine, const SettingsRecord& settings, ScreenPoint start, ScreenPoint end,
                        std::int16_t& colour) {
    FigureDrawer drawer(machine, settings, workableDepth(settings.mirroredDepth));
    return drawer.drawFigure(start, end, colour);
}

void runMirroredII(Machine& machine, Program& program) { runMirroredII(machine, program, {}); }

void runMirroredII(Machine& machine, Program& program, const MirroredTrace& trace) {
    SettingsRecord& settings = program.settings;
    FigureDrawer drawer(machine, settings, workableDepth(settings.mirroredDepth));
    machine.selectMode(ScreenMode::Mode13);
    machine.clearScreen();
    machine.randomizeFromClock();
    std::int32_t currentSet = startingSet(settings.mirroredPalette);
    applyPaletteSet(machine, program.palettes, currentSet);
    std::int16_t colour = 1;
    std::int16_t figureCounter = 0;
    ScreenPoint start = choosePoint(machine);
    normaliseMirrorSwitches(settings);

    for (;;) {
        ++figureCounter;
        const ScreenPoint end = chooseEndPoint(machine, start, drawer.depth());
        if (trace.figureBegins) trace.figureBegins(start, end);
        if (drawer.drawFigure(start, end, colour)) return;
        if (settings.mirroredClearAfter == figureCounter) {
            figureCounter = 0;
            const int choice = chooseClear(machine);
            if (trace.screenCleared) trace.screenCleared(choice);
            clearScreenBy(machine, program, choice, currentSet);
        }
        if (settings.mirroredClearAfter == 0) figureCounter = 1;
        start = end;
        if (keyPressed(machine)) return;
        drawer.wait();
        if (keyPressed(machine)) return;
    }
}

} // namespace drowsel
