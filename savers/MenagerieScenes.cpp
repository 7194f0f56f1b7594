// The thirteen scenes of Menagerie. Every colour counter starts at 0, so each scene's first figure is
// drawn in black; the turn angle of the command strings is left as the scene before set it.
#include "savers/MenagerieScenes.h"

#include "core/SettingsRecord.h"
#include "display/BasicMath.h"
#include "display/Machine.h"
#include "savers/Spirals.h"
#include "savers/shared/SaverSteps.h"
#include "savers/shared/TurtleCommands.h"

#include <array>
#include <string>

namespace drowsel {
namespace {

// Draws thirteen bounded, randomly placed animations, one per call, chosen by number through the
// table in runMenagerieScene. Each scene wraps the machine and settings in a Stage, which does its
// rounding, drawing, waiting and key polling. The shared helpers draw one figure, box set or ring
// sweep and take the scene's colour by reference, so it carries on from call to call. A helper
// that finds a key returns true and the scene must then return at once, because the poll has
// already used up the key. Scenes return nothing, so a caller can't tell a key from a finished
// run.
constexpr int screenRight = 320;
constexpr int screenBottom = 200;
constexpr int centreX = 160;
constexpr int centreY = 100;
constexpr int black = 0;
constexpr int fullTurn = 360;
constexpr int longWaitRuns = 10;

// What every scene draws with: the screen and the pace.
struct Stage {
    // Both members are references, so a Stage must not outlive the scene call that builds it. They
    // also let the const methods below draw and consume random numbers.
    Machine& machine;
    const SettingsRecord& settings;

    void wait() const { machine.delayLoop(settings.menagerieDelay); }
    void longWait() const {
        for (int run = 0; run < longWaitRuns; ++run) wait();
    }
    // The drowsel:: prefix is needed: a plain keyPressed here would name this member itself, which
    // takes no argument.
    bool keyPressed() const { return drowsel::keyPressed(machine); }
    // nearest(random x scale + offset), halves to even.
    int nearest(double scale, double offset = 0) const {
        // Rounding makes both ends of a range possible but half as likely as the values between.
        // For example nearest(200, 50) gives 50 to 250, with 50 coming only from the first half
        // unit.
        return static_cast<int>(roundHalfEven(machine.random() * scale + offset));
    }
    void plot(ScreenPoint point) const { machine.point(point.x, point.y); }
    void draw(const std::string& commands) const { machine.draw(commands); }
    void box(ScreenPoint from, ScreenPoint to, int colour, BoxStyle style,
             std::uint16_t mask = 0xFFFF) const {
        machine.line(from.x, from.y, to.x, to.y, colour, style, mask);
    }
};

// nearest(random x 36 + 1) modulo 36, with 0 raised to 1: a turn of 1 to 35 degrees.
int drawnTurnStep(const Stage& stage) {
    // The rounded value runs from 1 to 37, so 36 becomes 0 and then 1, and 37 becomes 1. A turn of
    // 1 is therefore about twice as likely as any other. Zero has to go because turnFigureAround
    // adds this step to its angle and would never finish.
    const int step = stage.nearest(36, 1) % 36;
    return step == 0 ? 1 : step;
}

// A figure drawn from `start` and again at every turn, colour stepped and a poll before each turn.
// Returns true when a poll found a key.
bool turnFigureAround(const Stage& stage, ScreenPoint start, const std::string& figure, int angleStep,
                      int& colour, int colourStep, int colourLimit) {
    // The start is plotted only once, so the figure must bring the pen back to where it began, or
    // the copies would drift away from the centre. "F10 L20 E10" closes a triangle, and the N in
    // "NR10" returns after the stroke.
    stage.plot(start);
    stage.draw(colourCommand(colour));
    stage.draw(figure);
    // angleStep must be at least 1. The running angle is passed on, not the increment, and 360 is
    // reached only when the step divides it: a step of 35 stops at 350 after 11 turns, making 12
    // figures with the first.
    for (int angle = 0; angle <= fullTurn; angle += angleStep) {
        colour = advancedColour(colour, colourStep, colourLimit);
        stage.draw(colourCommand(colour));
        if (stage.keyPressed()) return true;
        stage.draw(turnCommand(angle));
        stage.draw(figure);
    }
    return false;
}

// The walking corner of the mirrored blocks and dashed frames, and the ranges it is drawn from.
struct CornerRanges {
    // A base is the smallest coordinate and a span the width of the range above it, so x falls
    // between xBase and xBase + xSpan.
    int xBase = 0;
    int yBase = 0;
    int xSpan = 0;
    int ySpan = 0;
};

// Holds just the numbers in which the two corner-walking scenes differ; the offset of 5 for both
// bases and the whole y span are the same for both and sit in drawnRanges.
struct CornerRangeRule {
    double xBaseScale;
    double yBaseScale;
    double xSpanOffset;
};

// With these numbers xBase is 5 to 166 and xSpan 200 to 515, so a corner can lie as far right as
// 681, well beyond the screen.
constexpr CornerRangeRule mirroredBlockRanges{161, 105, 200};
constexpr CornerRangeRule dashedFrameRanges{175, 115, 176};
constexpr int rangesRedrawnEvery = 100;

CornerRanges drawnRanges(const Stage& stage, const CornerRangeRule& rule) {
    CornerRanges ranges;
    ranges.xBase = stage.nearest(rule.xBaseScale, 5);
    ranges.yBase = stage.nearest(rule.yBaseScale, 5);
    ranges.xSpan = stage.nearest(315, rule.xSpanOffset);
    ranges.ySpan = stage.nearest(195, 116);
    return ranges;
}

ScreenPoint drawnStartCorner(const Stage& stage) {
    // Gives x 160 to 480 and y 100 to 300, from the screen's centre to beyond its lower-right
    // corner. It serves for the first corner only; later ones come from drawnNextCorner.
    const int x = stage.nearest(320, 160);
    return {x, stage.nearest(200, 100)};
}

ScreenPoint drawnNextCorner(const Stage& stage, const CornerRanges& ranges) {
    const int x = stage.nearest(ranges.xSpan, ranges.xBase);
    return {x, stage.nearest(ranges.ySpan, ranges.yBase)};
}

enum class PollAfterEachBox { No, Yes };

// The box between two corners in all four mirrored places, a wait after each. Returns true when a
// poll found a key.
bool drawMirroredBoxes(const Stage& stage, ScreenPoint from, ScreenPoint to, int colour, BoxStyle style,
                       std::uint16_t mask, PollAfterEachBox poll) {
    const auto fromCopies = mirroredCopies(from.x, from.y);
    const auto toCopies = mirroredCopies(to.x, to.y);
    // Copy k of one corner is paired with copy k of the other, which keeps each box a true
    // reflection; mixing the indices would join corners of different copies.
    for (std::size_t copy = 0; copy < fromCopies.size(); ++copy) {
        stage.box(fromCopies[copy], toCopies[copy], colour, style, mask);
        stage.wait();
        // With No the test stops before the poll, so no key is used up here and the caller's own
        // poll still finds it.
        if (poll == PollAfterEachBox::Yes && stage.keyPressed()) return true;
    }
    return false;
}

bool drawClosingFrames(const Stage& stage, int& colour, std::uint16_t lineStyle) {
    // The frame closes in to a flat line at k = 100, from (100, 100) to (220, 100). After that its
    // corners cross and it opens again, so by k = 200 it spans the full height once more.
    for (int k = 0; k <= 400; ++k) {
        colour = advancedColour(colour, 1, 255);
        stage.box({k, k}, {screenRight - k, screenBottom - k}, colour, BoxStyle::Box, lineStyle);
        stage.longWait();
        if (stage.keyPressed()) return true;
    }
    return false;
}

enum class Rings { Growing, Erasing };

// One half of a pulse: rings of radius `from` to `to`, each followed by a poll and a wait, growing in
// the stepping colour or erasing in black. Returns true when a poll found a key.
bool drawRings(const Stage& stage, ScreenPoint centre, int from, int to, int& colour, Rings rings) {
    // The direction follows from the two radii, so one loop serves both halves of a pulse; equal
    // radii draw a single ring.
    const int step = from <= to ? 1 : -1;
    for (int radius = from;; radius += step) {
        stage.machine.circle(centre.x, centre.y, radius, rings == Rings::Erasing ? black : colour);
        // Erasing leaves the counter alone, so the next pulse goes on from the colour where this
        // one stopped growing.
        if (rings == Rings::Growing) colour = advancedColour(colour, 1, 255);
        if (stage.keyPressed()) return true;
        stage.wait();
        // The end test comes after drawing, so the ring of radius `to` is included. Without this,
        // erasing would leave the last ring standing.
        if (radius == to) return false;
    }
}

} // namespace

void showGrowingFrames(Machine& machine, const SettingsRecord& settings) {
    const Stage stage{machine, settings};
    constexpr ScreenPoint startFrom{100, 100};
    constexpr ScreenPoint startTo{220, 100};
    ScreenPoint from = startFrom;
    ScreenPoint to = startTo;
    int colour = 0;
    for (int frame = 0; frame < 1000; ++frame) {
        stage.box(from, to, colour, BoxStyle::Box);
        // Corners move out one pixel a frame, from the flat line at y = 100 to (0, 0) and (320,
        // 200). That takes 101 frames, after which the line starts again, so 1000 frames make nine
        // full growths and part of a tenth.
        if (from.x > 0) {
            from = {from.x - 1, from.y - 1};
            to = {to.x + 1, to.y + 1};
        } else {
            from = startFrom;
            to = startTo;
        }
        colour = advancedColour(colour, 3, 253);
        if (stage.keyPressed()) return;
        stage.longWait();
    }
}

void showRippleCircles(Machine& machine, const SettingsRecord& settings) {
    const Stage stage{machine, settings};
    machine.randomizeFromClock();
    // Reseeding comes first so that this draw depends on the clock. The base is 0 to 255 and
    // decides the colour of the innermost circle.
    int base = stage.nearest(255);
    int colour = base;
    for (int set = 0; set < 20; ++set) {
        for (int radius = 1; radius <= 200; ++radius) {
            machine.circle(centreX, centreY, radius, colour);
            colour = advancedColour(colour, 2, 254);
        }
        base += 2;
        // Both 254 and 255 pass the limit when 2 is added, and both restart at 1.
        if (base > 255) base = 1;
        colour = base;
        // The only poll, once per set of 200 circles, so a key waits until the set is complete;
        // the scene has no delay either.
        if (stage.keyPressed()) return;
    }
}

void showMirroredBlocks(Machine& machine, const SettingsRecord& settings) {
    const Stage stage{machine, settings};
    ScreenPoint corner = drawnStartCorner(stage);
    CornerRanges ranges = drawnRanges(stage, mirroredBlockRanges);
    int colour = 0;
    int blocks = 0;
    do {
        if (stage.keyPressed()) return;
        colour = advancedColour(colour, 3, 253);
        ++blocks;
        // New ranges apply from the 100th, 200th and later hundredth blocks on, before that
        // block's corner is drawn, so the walk moves to another region while staying joined.
        if (blocks % rangesRedrawnEvery == 0) ranges = drawnRanges(stage, mirroredBlockRanges);
        const ScreenPoint next = drawnNextCorner(stage, ranges);
        // The result can be ignored because with PollAfterEachBox::No it is always false; the
        // polls around it do the work.
        drawMirroredBoxes(stage, corner, next, colour, BoxStyle::FilledBox, 0xFFFF, PollAfterEachBox::No);
        // The end corner becomes the next start, so successive blocks share a corner.
        corner = next;
        if (stage.keyPressed()) return;
    } while (blocks < 500);
}

void showTriangleRosettes(Machine& machine, const SettingsRecord& settings) {
    const Stage stage{machine, settings};
    const int count = stage.nearest(200, 50);
    int colour = 0;
    for (int rosette = 0; rosette < count; ++rosette) {
        const int x = stage.nearest(310, 10);
        const ScreenPoint centre{x, stage.nearest(190, 10)};
        const int angleStep = drawnTurnStep(stage);
        if (turnFigureAround(stage, centre, "F10 L20 E10", angleStep, colour, 2, 253)) return;
        if (stage.keyPressed()) return;
    }
}

void showDashedFrames(Machine& machine, const SettingsRecord& settings) {
    const Stage stage{machine, settings};
    // Chosen once, so all frames, the closing ones included, share a dash pattern. The value is 49
    // to 304, which fits in nine bits, so the upper seven bits of the mask are always clear and
    // each pattern has a gap.
    const auto lineStyle = static_cast<std::uint16_t>(stage.nearest(255, 49));
    ScreenPoint corner = drawnStartCorner(stage);
    CornerRanges ranges = drawnRanges(stage, dashedFrameRanges);
    int colour = 0;
    int frames = 0;
    do {
        if (stage.keyPressed()) return;
        colour = advancedColour(colour, 3, 253);
        ++frames;
        if (frames % rangesRedrawnEvery == 0) ranges = drawnRanges(stage, dashedFrameRanges);
        const ScreenPoint next = drawnNextCorner(stage, ranges);
        if (drawMirroredBoxes(stage, corner, next, colour, BoxStyle::Box, lineStyle, PollAfterEachBox::Yes))
            return;
        corner = next;
    } while (frames < 1500);
    // The result is dropped because the scene ends here whether or not a key was found.
    drawClosingFrames(stage, colour, lineStyle);
}

void showBubbles(Machine& machine, const SettingsRecord& settings) {
    const Stage stage{machine, settings};
    const int count = stage.nearest(5000, 1000);
    for (int bubble = 0; bubble < count; ++bubble) {
        const int colour = stage.nearest(255, 1); // 256 draws in black
        const int x = stage.nearest(320);
        const int y = stage.nearest(200);
        // Taking the whole part instead of rounding makes the radii from 3 up equally likely,
        // without the half-weight ends of nearest.
        const auto radius = wholePart(machine.random() * 15 + 3);
        machine.circle(x, y, static_cast<double>(radius), colour);
        if (stage.keyPressed()) return;
        stage.longWait();
    }
}

void showGrowingRosette(Machine& machine, const SettingsRecord& settings) {
    const Stage stage{machine, settings};
    machine.randomizeFromClock();
    TriangleSides sides;
    // The range 1 to 6 can't give 0, so the angle loop below always advances without the
    // correction made in drawnTurnStep.
    const int angleStep = stage.nearest(5, 1);
    int growth = stage.nearest(6, 1);
    // Leaves 1 as it is and raises 3, 5 and 7 to 4, 6 and 8, so the growth is 1 or an even number
    // up to 8.
    if (growth != 1 && growth % 2 == 1) ++growth;
    int colour = 0;
    do {
        if (stage.keyPressed()) return;
        // Each pass returns to the centre, then draws its first triangle at the angle where the
        // previous pass ended.
        stage.plot({centreX, centreY});
        stage.draw(colourCommand(colour));
        stage.draw(sides.command());
        for (int angle = 0; angle <= fullTurn; angle += angleStep) {
            colour = advancedColour(colour, 1, 255);
            stage.draw(colourCommand(colour));
            stage.draw(turnCommand(angle));
            stage.draw(sides.command());
            if (stage.keyPressed()) return;
        }
        sides.growBy(growth);
    } while (sides.downRight < 100);
}

void showPulsingRings(Machine& machine, const SettingsRecord& settings) {
    const Stage stage{machine, settings};
    const int count = stage.nearest(20, 1);
    int colour = 0;
    for (int pulse = 0; pulse < count; ++pulse) {
        const int x = stage.nearest(300, 20);
        const ScreenPoint centre{x, stage.nearest(180, 20)};
        // The radius is 31 to 211, always above 1, so the first drawRings call counts up and the
        // second retraces the same rings inward.
        const int largestRadius = stage.nearest(180, 31);
        if (drawRings(stage, centre, 1, largestRadius, colour, Rings::Growing)) return;
        stage.wait();
        if (drawRings(stage, centre, largestRadius, 1, colour, Rings::Erasing)) return;
        stage.wait();
        if (stage.keyPressed()) return;
    }
}

void showStarDust(Machine& machine, const SettingsRecord& settings) {
    const Stage stage{machine, settings};
    int colour = 0;
    for (int star = 0; star < 32000; ++star) {
        colour = advancedColour(colour, 1, 255);
        // stage.plot passes no colour, so it has to be set on the machine before the point is
        // drawn.
        machine.setTextColour(colour);
        const int x = stage.nearest(320);
        stage.plot({x, stage.nearest(200)});
        stage.wait();
        if (stage.keyPressed() || stage.keyPressed()) return;
    }
}

void showTubes(Machine& machine, const SettingsRecord& settings) {
    const Stage stage{machine, settings};
    constexpr std::array<ScreenPoint, 4> directions{{{1, 1}, {-1, 1}, {1, -1}, {-1, -1}}};
    constexpr int tubeRadius = 14;
    int colour = 0;
    for (int tube = 0; tube < 100; ++tube) {
        for (const ScreenPoint direction : directions) {
            const int x = stage.nearest(320);
            const int y = stage.nearest(200);
            // A tube is 32 overlapping circles, each one pixel further along the diagonal. There
            // is no poll or wait among them, so a tube is finished once begun.
            for (int k = 0; k <= 31; ++k) {
                machine.circle(x + direction.x * k, y + direction.y * k, tubeRadius, colour);
                colour = advancedColour(colour, 1, 255);
            }
            stage.wait();
            if (stage.keyPressed()) return;
        }
        if (stage.keyPressed()) return;
    }
}

void showTriangleSpirals(Machine& machine, const SettingsRecord& settings) {
    const Stage stage{machine, settings};
    int colour = 0;
    for (int spiral = 0; spiral < 15; ++spiral) {
        if (stage.keyPressed()) return;
        ScreenPoint centre{centreX, centreY};
        if (spiral > 0) {
            const int x = stage.nearest(320, 1);
            centre = {x, stage.nearest(200, 1)};
        }
        // Made anew for every spiral so that each starts small again, while the colour counter
        // carries on.
        TriangleSides sides;
        stage.plot(centre);
        stage.draw(colourCommand(colour));
        stage.draw(sides.command());
        // Two full turns in steps of 3 give 241 angles. Every other one is even, so the triangle
        // grows 121 times: at -360, -354 and so on up to 360.
        for (int angle = -fullTurn; angle <= fullTurn; angle += 3) {
            colour = advancedColour(colour, 1, 255);
            stage.draw(colourCommand(colour));
            if (angle % 2 == 0) sides.growBy(1); // negative even angles too
            stage.draw(turnCommand(angle));
            stage.draw(sides.command());
            if (stage.keyPressed()) return;
            stage.wait();
        }
    }
}

void showStarbursts(Machine& machine, const SettingsRecord& settings) {
    const Stage stage{machine, settings};
    machine.randomizeFromClock();
    const int count = stage.nearest(60, 1);
    int colour = 0;
    for (int burst = 0; burst < count; ++burst) {
        if (stage.keyPressed()) return;
        colour = advancedColour(colour, 1, 255);
        const int x = stage.nearest(290);
        const int y = stage.nearest(170);
        const int angleStep = drawnTurnStep(stage);
        // The four mirrored bursts share one turn step, so they have the same number of strokes,
        // while the colour runs on from one to the next.
        for (const ScreenPoint ray : mirroredCopies(x, y)) {
            if (turnFigureAround(stage, ray, "NR10", angleStep, colour, 1, 255)) return;
            if (stage.keyPressed()) return;
        }
        if (stage.keyPressed()) return;
    }
}

void runMenagerieScene(Machine& machine, const SettingsRecord& settings, int number) {
    using Scene = void (*)(Machine&, const SettingsRecord&);
    // The position in this table is the scene number less one, so the order matters. One entry too
    // few would still compile and leave a null pointer in the last place.
    static constexpr std::array<Scene, menagerieSceneCount> scenes{
        showGrowingFrames, showRippleCircles,   showMirroredBlocks, showTriangleRosettes, showDashedFrames,
        showBubbles,       showGrowingRosette,  showPulsingRings,   drawShrinkingRosette, showStarDust,
        showTubes,         showTriangleSpirals, showStarbursts,
    };
    // Must stay ahead of the lookup: 0 would turn into a huge index once cast to size_t.
    if (number < 1 || number > menagerieSceneCount) return;
    scenes[static_cast<std::size_t>(number - 1)](machine, settings);
}

} // namespace drowsel
