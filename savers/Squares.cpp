// Squares: twenty patterns drawn over one another in a running colour that steps through the
// 256-colour range, with palette jumps after each pattern and a wipe at the clear point.
#include "savers/Squares.h"

#include "core/Program.h"
#include "display/BasicMath.h"
#include "display/Machine.h"
#include "savers/shared/PaletteRotation.h"
#include "savers/shared/SaverSteps.h"
#include "savers/shared/ScreenWipes.h"
#include "savers/shared/SpaceShip.h"
#include "savers/shared/TurtleCommands.h"

#include <array>

namespace drowsel {
namespace {

constexpr int screenRight = 320;
constexpr int screenBottom = 200;
constexpr int black = 0;
constexpr std::int32_t startingSet = 5;
constexpr int patternCount = 20;
constexpr std::int16_t lastPatternCount = 32000;

enum class Pause { None, AfterEach };

// The two corners of the framing patterns' boxes; a negative step shrinks the box.
struct Corners {
    int x1;
    int y1;
    int x2;
    int y2;
    void growBy(int step) {
        x1 -= step;
        y1 -= step;
        x2 += step;
        y2 += step;
    }
};

constexpr Corners middleLine{100, 100, 220, 100};
constexpr Corners wholeScreen{0, 0, screenRight, screenBottom};

// What every pattern draws with: the screen, the settings, and the running colour.
struct PatternPen {
    Machine& machine;
    Program& program;
    int& colour;

    void wait() const { machine.delayLoop(program.settings.squaresDelay); }
    void waitIf(Pause pause) const {
        if (pause == Pause::AfterEach) wait();
    }
    void advance(int step, int limit) const { colour = advancedColour(colour, step, limit); }
    // A draw scaled and rounded to nearest, halves to even.
    int rounded(double scale, double offset = 0) const {
        return static_cast<int>(roundHalfEven(machine.random() * scale + offset));
    }
    void filledBox(int x, int y, int size, int boxColour) const {
        machine.line(x, y, x + size, y + size, boxColour, BoxStyle::FilledBox);
    }
    void box(const Corners& corners, int boxColour, std::uint16_t mask = 0xFFFF) const {
        machine.line(corners.x1, corners.y1, corners.x2, corners.y2, boxColour, BoxStyle::Box, mask);
    }
    bool keyPressed() const { return drowsel::keyPressed(machine); }
};

// The step of the line patterns: 2 to 7 pixels.
int lineSpacing(const PatternPen& pen) { return pen.rounded(5, 2); }

struct BoxGrid {
    int spacing;
    int size; // added to the corner for the far corner
    int lastX;
    int lastY;
    int colourStep;
    int colourLimit;
    Pause pause;
};

bool drawBoxGrid(const PatternPen& pen, const BoxGrid& grid) {
    for (int y = 10; y <= grid.lastY; y += grid.spacing) {
        for (int x = 10; x <= grid.lastX; x += grid.spacing) {
            pen.filledBox(x, y, grid.size, pen.colour);
            pen.advance(grid.colourStep, grid.colourLimit);
            pen.waitIf(grid.pause);
        }
        if (pen.keyPressed()) return true;
    }
    return false;
}

// A grid of black lines over the picture; no poll, five waits after each line.
bool eraseWithLineGrid(const PatternPen& pen) {
    const int spacing = lineSpacing(pen);
    const auto waitFiveTimes = [&] {
        for (int i = 0; i < 5; ++i) pen.wait();
    };
    for (int x = 0; x <= screenRight; x += spacing) {
        pen.machine.line(x, 0, x, screenBottom, black);
        waitFiveTimes();
    }
    for (int y = 0; y <= screenBottom; y += spacing) {
        pen.machine.line(0, y, screenRight, y, black);
        waitFiveTimes();
    }
    return false;
}

struct Scatter {
    int count;
    int xRange;
    int yRange;
    int size;
    Pause pause;
};

bool scatterBoxes(const PatternPen& pen, const Scatter& scatter) {
    for (int i = 0; i < scatter.count; ++i) {
        const int x = pen.rounded(scatter.xRange);
        const int y = pen.rounded(scatter.yRange);
        pen.filledBox(x, y, scatter.size, pen.colour);
        pen.advance(1, 255);
        pen.waitIf(scatter.pause);
        if (pen.keyPressed()) return true;
    }
    return false;
}

bool scatterPoints(const PatternPen& pen) {
    for (int i = 0; i < 8000; ++i) {
        const int x = pen.rounded(319);
        const int y = pen.rounded(199);
        pen.machine.setTextColour(pen.colour);
        pen.machine.point(x, y);
        pen.advance(1, 255);
        if (pen.keyPressed()) return true;
    }
    return false;
}

// Pairs of lines from the top and the left edge that meet at (a, b), stepping down and right.
bool drawCornerSteps(const PatternPen& pen) {
    int a = 0;
    int b = 0;
    const int step = pen.rounded(3, 1);
    for (int pair = 1; pair <= 400; ++pair) {
        pen.machine.line(a, 0, a, b, pen.colour);
        pen.machine.line(0, b, a, b, pen.colour);
        a += step;
        if (a % 2 == 0) b += step;
        if (pair % 2 == 0) pen.advance(step == 1 ? 2 : 1, 255);
        pen.wait();
        if (pen.keyPressed()) return true;
    }
    return false;
}

// Full-length lines in random colours; the horizontal ones advance only now and then. No poll.
bool drawRandomColourGrid(const PatternPen& pen) {
    int a = 0;
    int b = 0;
    const int step = pen.rounded(3, 1);
    for (int pair = 0; pair < 321; ++pair) {
        pen.machine.line(a, 0, a, screenBottom, pen.rounded(255));
        pen.machine.line(0, b, screenRight, b, pen.rounded(255));
        a += step;
        const double threshold = pen.machine.random() * 20 + 1;
        const int modulus = pen.rounded(65, 1); // 1 to 66, never zero
        if (a % modulus < threshold) b += step;
        pen.advance(1, 255);
        pen.wait();
    }
    return false;
}

bool growDashedFrames(const PatternPen& pen) {
    Corners corners = middleLine;
    for (int i = 0; i < 200; ++i) {
        const auto mask = static_cast<std::uint16_t>(pen.rounded(255, 33));
        pen.box(corners, pen.colour, mask);
        corners.growBy(1);
        pen.advance(3, 253);
        pen.wait();
        if (pen.keyPressed()) return true;
    }
    return false;
}

// Rectangles that grow as they turn round a random point; each closes where it began.
bool turnRectangles(const PatternPen& pen) {
    const int repetitions = pen.rounded(10, 1);
    for (int repetition = 0; repetition < repetitions; ++repetition) {
        int down = 20;
        int up = 20;
        int right = 32;
        int left = 32;
        const double x = pen.machine.random() * 161 + 80;
        const double y = pen.machine.random() * 131 + 20;
        pen.machine.point(x, y);
        const int angleStep = pen.rounded(36, 6);
        for (int angle = 0; angle <= 360; angle += angleStep) {
            pen.advance(1, 255);
            pen.machine.draw(colourCommand(pen.colour));
            pen.machine.draw(turnCommand(angle));
            pen.machine.draw(rectangleCommand(right, down, left, up));
            down += 2;
            up += 2;
            right += 3;
            left += 3;
            if (pen.keyPressed()) return true;
        }
    }
    return false;
}

bool growBlackFrames(const PatternPen& pen) {
    Corners corners = middleLine;
    const int step = pen.rounded(4, 1);
    for (int i = 0; i < 104; ++i) {
        pen.box(corners, black);
        corners.growBy(step);
        pen.wait();
        if (pen.keyPressed()) return true;
    }
    return false;
}

enum class Direction { Vertical, Horizontal };

// Lines across the whole screen in the running colour; no poll.
bool drawParallelLines(const PatternPen& pen, Direction direction) {
    const int spacing = lineSpacing(pen);
    const int last = direction == Direction::Vertical ? screenRight : screenBottom;
    for (int at = 0; at <= last; at += spacing) {
        if (direction == Direction::Vertical) {
            pen.machine.line(at, 0, at, screenBottom, pen.colour);
        } else {
            pen.machine.line(0, at, screenRight, at, pen.colour);
        }
        pen.advance(1, 255);
        pen.wait();
    }
    return false;
}

// Boxes from the screen's edge inwards, going on after the corners have crossed; no poll.
bool shrinkFrames(const PatternPen& pen) {
    Corners corners = wholeScreen;
    const int step = lineSpacing(pen);
    for (int i = 0; i < 161; ++i) {
        pen.box(corners, pen.colour);
        pen.advance(1, 255);
        corners.growBy(-step);
        pen.wait();
    }
    return false;
}

bool flyShipIfAllowed(const PatternPen& pen) {
    if (pen.program.settings.squaresShipAllowed == 1) flySpaceShip(pen.machine, pen.program);
    return false;
}

using Pattern = bool (*)(const PatternPen&);

// Patterns 1 to 20 in order.
constexpr std::array<Pattern, patternCount> patterns{{
    [](const PatternPen& pen) {
        return drawBoxGrid(pen, {10, 9, 300, 180, 6, 249, Pause::AfterEach});
    },
    [](const PatternPen& pen) {
        return drawBoxGrid(pen, {5, 4, 305, 185, 6, 249, Pause::AfterEach});
    },
    [](const PatternPen& pen) {
        return drawBoxGrid(pen, {1, 1, 308, 188, 5, 250, Pause::None});
    },
    eraseWithLineGrid,
    [](const PatternPen& pen) {
        return scatterBoxes(pen, {256, 300, 180, 20, Pause::None});
    },
    [](const PatternPen& pen) {
        return scatterBoxes(pen, {512, 310, 190, 10, Pause::AfterEach});
    },
    [](const PatternPen& pen) {
        return scatterBoxes(pen, {1024, 315, 195, 5, Pause::AfterEach});
    },
    [](const PatternPen& pen) {
        return scatterBoxes(pen, {2048, 317, 197, 3, Pause::AfterEach});
    },
    [](const PatternPen& pen) {
        return scatterBoxes(pen, {3056, 318, 198, 2, Pause::None});
    },
    [](const PatternPen& pen) {
        return scatterBoxes(pen, {4070, 319, 199, 1, Pause::None});
    },
    scatterPoints,
    drawCornerSteps,
    drawRandomColourGrid,
    growDashedFrames,
    turnRectangles,
    growBlackFrames,
    [](const PatternPen& pen) { return drawParallelLines(pen, Direction::Vertical); },
    [](const PatternPen& pen) { return drawParallelLines(pen, Direction::Horizontal); },
    shrinkFrames,
    flyShipIfAllowed,
}};

// The saver's five wipes by its own choice numbers 1 to 5.
constexpr std::array<Wipe, 5> squaresWipes{Wipe::ShrinkingBox, Wipe::VerticalCurtain, Wipe::Fade,
                                           Wipe::HorizontalCurtain, Wipe::VerticalBlind};

// What lasts from pass to pass for one run.
struct SquaresRun {
    int colour = 0;
    std::int32_t requestedSet = startingSet;
    std::int32_t currentSet = startingSet;
    std::int16_t patternCounter = 0;
    long clearPoint = 0;
    // Kept wider than 16 bits: the largest setting would draw 32768, one more than such a count holds.
    long shiftsLeft = 0;
};

long drawnShiftCount(Machine& machine, const SettingsRecord& settings) {
    if (settings.squaresMaxShifts <= 0) return 0;
    return roundHalfEven(machine.random() * settings.squaresMaxShifts + 1);
}

int choosePattern(Machine& machine) {
    const int drawn = static_cast<int>(roundHalfEven(machine.random() * patternCount + 1));
    return drawn == patternCount + 1 ? 1 : drawn;
}

// Choice 5 comes up three times in ten: both 5 and the rounded-up 6 land on it.
int chooseWipe(Machine& machine) {
    const int drawn = static_cast<int>(roundHalfEven(machine.random() * 5 + 1));
    return drawn == 6 ? 5 : drawn;
}

// No poll and no pause between the jumps: a large count holds the saver until it is done.
void shiftPalettes(Machine& machine, const Program& program, SquaresRun& run) {
    for (long shift = 0; shift < run.shiftsLeft; ++shift)
        shiftToDifferentSet(machine, program, run.requestedSet, run.currentSet);
    run.shiftsLeft = drawnShiftCount(machine, program.settings);
}

} // namespace

bool drawSquaresPattern(Machine& machine, Program& program, int pattern, int& colour) {
    if (pattern < 1 || pattern > patternCount) return false;
    return patterns[static_cast<std::size_t>(pattern - 1)](PatternPen{machine, program, colour});
}

void shiftToDifferentSet(Machine& machine, const Program& program, std::int32_t& requestedSet,
                         std::int32_t& currentSet) {
    do {
        requestedSet = static_cast<std::int32_t>(wholePart(machine.random() * 6 + 1));
    } while (requestedSet == currentSet);
    rotatePalette(machine, program.palettes, requestedSet, currentSet);
    currentSet = requestedSet;
}

void runSquares(Machine& machine, Program& program) { runSquares(machine, program, SquaresTrace{}); }

void runSquares(Machine& machine, Program& program, const SquaresTrace& trace) {
    const SettingsRecord& settings = program.settings;
    machine.selectMode(ScreenMode::Mode13);
    machine.randomizeFromClock();
    applyPaletteSet(machine, program.palettes, startingSet);
    SquaresRun run;
    run.colour = static_cast<int>(roundHalfEven(machine.random() * 255 + 1));
    // A clear point of 0 or below is never met: the counter runs 1 to 32000.
    run.clearPoint = roundHalfEven(machine.random() * settings.squaresClearRate);
    run.shiftsLeft = drawnShiftCount(machine, settings);

    for (;;) {
        if (++run.patternCounter > lastPatternCount) run.patternCounter = 1;
        const int pattern = choosePattern(machine);
        if (trace.patternBegins) trace.patternBegins(pattern);
        if (drawSquaresPattern(machine, program, pattern, run.colour)) return;
        if (run.shiftsLeft > 0) shiftPalettes(machine, program, run);
        if (run.patternCounter == run.clearPoint) {
            run.patternCounter = 0;
            const int wipe = chooseWipe(machine);
            if (trace.wipeBegins) trace.wipeBegins(wipe);
            runWipe(machine, program, static_cast<int>(squaresWipes[static_cast<std::size_t>(wipe - 1)]),
                    run.requestedSet, run.currentSet);
        }
        machine.randomizeFromClock();
        if (keyPressed(machine)) return;
    }
}

} // namespace drowsel
