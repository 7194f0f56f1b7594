/*
 * Draws lines, boxes, ellipses and flood fills into a canvas of one-byte colour numbers, and
 * reports for each the area touched and a pixel count. Coordinates may lie off the canvas. A line
 * is first described as a LineWalk, whose position at a given step can be computed directly;
 * stepsOnCanvas uses that to find the visible steps, and plotLine walks just those. Box outlines
 * are built from plotLine, with one style position running through all four sides. Ellipses test
 * each pixel instead, and the fill works from a stack of seeds.
 */
#include "display/Raster.h"

#include "display/PixelGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace drowsel {

// Counts are added and areas joined into one bounding box, so a pixel drawn by both operations
// counts twice. An empty area must not be joined, as its corners would stretch the box.
void Touched::include(const Touched& other) {
    pixels += other.pixels;
    if (other.area.empty()) return;
    if (area.empty()) {
        area = other.area;
        return;
    }
    area.left = std::min(area.left, other.area.left);
    area.top = std::min(area.top, other.area.top);
    area.right = std::max(area.right, other.area.right);
    area.bottom = std::max(area.bottom, other.area.bottom);
}

namespace {

constexpr auto farthest = static_cast<int>(farthestPixel);

// Keeps differences within 2^25, so a product such as step * minorLength stays within 2^50 and
// fits 64 bits.
int clampToFarthest(int coordinate) { return std::clamp(coordinate, -farthest, farthest); }

DirtyRect rectangleOf(int x1, int y1, int x2, int y2) {
    return DirtyRect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// The steps 0..length of a walk that starts at `start` and moves by `direction` (+1 or -1) for
// which the walk stays inside 0..limit-1.
struct StepRange {
    std::int64_t first;
    std::int64_t last;
    bool empty() const { return last < first; }
};

// Solves 0 <= start + direction * i <= limit - 1 for i, then cuts the result to 0..length. With
// limit 10 and length 20, a start of -3 going up and a start of 12 going down both give steps
// 3..12.
StepRange stepsInside(std::int64_t start, int direction, std::int64_t limit, std::int64_t length) {
    const StepRange inside =
        direction > 0 ? StepRange{-start, limit - 1 - start} : StepRange{start - (limit - 1), start};
    return {std::max<std::int64_t>(inside.first, 0), std::min(inside.last, length)};
}

// A line walked one pixel at a time along its major axis; the minor axis follows Bresenham's error
// term started at half the major length, so after step i it has moved ceil((i*minor - major/2) / major).
struct LineWalk {
    bool xMajor;
    std::int64_t majorLength;
    std::int64_t minorLength;
    int majorDirection;
    int minorDirection;
    std::int64_t majorStart;
    std::int64_t minorStart;

    std::int64_t initialError() const { return majorLength / 2; }
    // Adding majorLength - 1 before the floor division makes it round up. For major 5 and minor 2
    // the initial error is 2, and steps 0..5 give 0, 0, 1, 1, 2, 2. A single point has major
    // length 0 and must not reach the division.
    std::int64_t minorStepsAfter(std::int64_t step) const {
        if (majorLength == 0) return 0;
        return floorDivide(step * minorLength - initialError() + majorLength - 1, majorLength);
    }
    int xAt(std::int64_t step) const {
        return static_cast<int>(xMajor ? majorStart + majorDirection * step
                                       : minorStart + minorDirection * minorStepsAfter(step));
    }
    int yAt(std::int64_t step) const {
        return static_cast<int>(xMajor ? minorStart + minorDirection * minorStepsAfter(step)
                                       : majorStart + majorDirection * step);
    }
};

// The longer side becomes the major axis, with ties going to x, so the minor axis moves at most
// one pixel per step.
LineWalk walkFrom(int x1, int y1, int x2, int y2) {
    const std::int64_t dx = std::int64_t{x2} - x1;
    const std::int64_t dy = std::int64_t{y2} - y1; // never negative: the walk goes down the screen
    const int xDirection = dx < 0 ? -1 : 1;
    if (std::abs(dx) >= dy) return LineWalk{true, std::abs(dx), dy, xDirection, 1, x1, y1};
    return LineWalk{false, dy, std::abs(dx), 1, xDirection, y1, x1};
}

// The steps of the walk whose pixels are on the canvas.
StepRange stepsOnCanvas(const LineWalk& walk, const Canvas& canvas) {
    const std::int64_t majorLimit = walk.xMajor ? canvas.width : canvas.height;
    const std::int64_t minorLimit = walk.xMajor ? canvas.height : canvas.width;
    StepRange steps = stepsInside(walk.majorStart, walk.majorDirection, majorLimit, walk.majorLength);
    const StepRange minorSteps =
        stepsInside(walk.minorStart, walk.minorDirection, minorLimit, walk.minorLength);
    if (steps.empty() || minorSteps.empty()) return StepRange{0, -1};
    // Also keeps a zero minor length out of the divisions below.
    if (walk.minorLength == 0) return steps;
    // Invert minorStepsAfter: the first step with at least minorSteps.first and the last with at most
    // minorSteps.last minor steps.
    const std::int64_t major = walk.majorLength;
    const std::int64_t minor = walk.minorLength;
    // For major 5 and minor 2, exactly one minor step holds from floor((0 * 5 + 2) / 2) + 1 = 2 to
    // floor((1 * 5 + 2) / 2) = 3, as minorStepsAfter gives. The range can still come out empty
    // when a line passes a corner of the canvas.
    steps.first =
        std::max(steps.first, floorDivide((minorSteps.first - 1) * major + walk.initialError(), minor) + 1);
    steps.last = std::min(steps.last, floorDivide(minorSteps.last * major + walk.initialError(), minor));
    return steps;
}

} // namespace

Touched plotLine(const Canvas& canvas, int x1, int y1, int x2, int y2, std::uint8_t colour,
                 std::uint16_t styleMask, int& styleBit) {
    x1 = clampToFarthest(x1);
    y1 = clampToFarthest(y1);
    x2 = clampToFarthest(x2);
    y2 = clampToFarthest(y2);
    // Walks go down the screen, as walkFrom requires. Equal rows are swapped too, so a horizontal
    // line runs from its second point to its first, which decides where the style pattern begins.
    if (y1 >= y2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const LineWalk walk = walkFrom(x1, y1, x2, y2);
    const int firstStyleBit = styleBit;
    // Moves on by the full length, clipped pixels included and before the early return, so a
    // following line's pattern does not depend on what was visible. Eleven pixels from bit 0 leave
    // it at 11.
    styleBit = static_cast<int>((styleBit + walk.majorLength + 1) % 16);

    Touched touched;
    const StepRange steps = stepsOnCanvas(walk, canvas);
    if (steps.empty()) return touched;

    const std::int64_t width = canvas.width;
    const std::int64_t majorStride = walk.xMajor ? walk.majorDirection : walk.majorDirection * width;
    const std::int64_t minorStride = walk.xMajor ? width : walk.minorDirection;
    std::int64_t offset = std::int64_t{walk.yAt(steps.first)} * width + walk.xAt(steps.first);
    // The error a walk from step 0 would have on reaching this step, so clipping does not shift
    // the line. For major 5, minor 2 and first step 2 it is 2 - 4 + 5 = 3.
    std::int64_t error = walk.initialError() - steps.first * walk.minorLength +
                         walk.minorStepsAfter(steps.first) * walk.majorLength;
    for (std::int64_t step = steps.first; step <= steps.last; ++step) {
        // The style is read from its highest bit down; a clear bit leaves the pixel as it was.
        if (styleMask & (0x8000u >> ((firstStyleBit + step) & 15))) canvas.pixels[offset] = colour;
        offset += majorStride;
        error -= walk.minorLength;
        if (error < 0) {
            error += walk.majorLength;
            offset += minorStride;
        }
    }
    touched.area =
        rectangleOf(walk.xAt(steps.first), walk.yAt(steps.first), walk.xAt(steps.last), walk.yAt(steps.last));
    // Counts every visible step, including those the style skipped.
    touched.pixels = steps.last - steps.first + 1;
    return touched;
}

// The order of the sides matters for a broken style, because styleBit runs on from one to the
// next: if the side at y2 is 11 pixels long, the side at y1 starts at bit 11. Corners are drawn
// and counted more than once.
Touched plotBoxOutline(const Canvas& canvas, int x1, int y1, int x2, int y2, std::uint8_t colour,
                       std::uint16_t styleMask) {
    int styleBit = 0;
    Touched touched = plotLine(canvas, x1, y2, x2, y2, colour, styleMask, styleBit);
    touched.include(plotLine(canvas, x1, y1, x2, y1, colour, styleMask, styleBit));
    touched.include(plotLine(canvas, x2, y1, x2, y2, colour, styleMask, styleBit));
    touched.include(plotLine(canvas, x1, y1, x1, y2, colour, styleMask, styleBit));
    return touched;
}

Touched fillRectangle(const Canvas& canvas, int x1, int y1, int x2, int y2, std::uint8_t colour) {
    const DirtyRect corners = rectangleOf(x1, y1, x2, y2);
    // Clipped before the loop, so rows are filled whole and the count covers only pixels on the
    // canvas.
    const DirtyRect clipped{std::max(corners.left, 0), std::max(corners.top, 0),
                            std::min(corners.right, canvas.width - 1),
                            std::min(corners.bottom, canvas.height - 1)};
    Touched touched;
    if (clipped.empty()) return touched;
    for (int y = clipped.top; y <= clipped.bottom; ++y) {
        std::uint8_t* row = &canvas.at(clipped.left, y);
        std::fill(row, row + (clipped.right - clipped.left + 1), colour);
    }
    touched.area = clipped;
    touched.pixels = static_cast<long>(clipped.right - clipped.left + 1) * (clipped.bottom - clipped.top + 1);
    return touched;
}

// Walks a true circle and scales one axis of each offset, chosen by squashVertical. A negative
// radius draws nothing. The reported area is not clipped, unlike that of plotLine, and the count
// is of plots, not distinct pixels: radius 0 plots its centre eight times.
Touched plotEllipse(const Canvas& canvas, int centreX, int centreY, const EllipseShape& shape,
                    std::uint8_t colour) {
    Touched touched;
    if (shape.radius < 0) return touched;
    const auto squashed = [&](int offset) {
        return static_cast<int>(std::floor(offset * shape.squash + 0.5));
    };
    const auto horizontal = [&](int offset) { return shape.squashVertical ? offset : squashed(offset); };
    const auto vertical = [&](int offset) { return shape.squashVertical ? squashed(offset) : offset; };

    const int reachX = horizontal(shape.radius);
    const int reachY = vertical(shape.radius);
    touched.area = DirtyRect{centreX - reachX, centreY - reachY, centreX + reachX, centreY + reachY};
    if (touched.area.right < 0 || touched.area.bottom < 0 || touched.area.left >= canvas.width ||
        touched.area.top >= canvas.height) {
        // The area is already filled in by now, so a fresh value is returned to report nothing
        // touched.
        return Touched{};
    }
    const auto plot = [&](int x, int y) {
        if (!canvas.contains(x, y)) return;
        canvas.at(x, y) = colour;
        ++touched.pixels;
    };
    // The four mirror images of one point of the circle, squashed.
    const auto plotMirrored = [&](int alongX, int alongY) {
        const int h = horizontal(alongX);
        const int v = vertical(alongY);
        plot(centreX + h, centreY + v);
        plot(centreX - h, centreY + v);
        plot(centreX + h, centreY - v);
        plot(centreX - h, centreY - v);
    };
    // Midpoint circle over one octant; the other seven are its mirror images.
    int x = shape.radius;
    int y = 0;
    // The sign of decision tells whether x stays or steps in. Radius 3 starts at -2 and visits
    // (3,0), (3,1) and (2,2), with decision going to 1 and then 2, before y passes x.
    int decision = 1 - shape.radius;
    while (y <= x) {
        plotMirrored(x, y);
        plotMirrored(y, x);
        ++y;
        if (decision < 0) {
            decision += 2 * y + 1;
        } else {
            --x;
            decision += 2 * (y - x) + 1;
        }
    }
    return touched;
}

// Paints the region around the start that is bounded by the border colour, spreading up, down and
// sideways but not diagonally. A start off the canvas or on the border paints nothing. Pending
// seeds sit in scratch, so a large region does not deepen the call stack.
Touched floodFill(const Canvas& canvas, int x, int y, std::uint8_t fill, std::uint8_t border,
                  FloodFillScratch& scratch) {
    Touched touched;
    if (!canvas.contains(x, y) || canvas.at(x, y) == border) return touched;

    const std::size_t width = static_cast<std::size_t>(canvas.width);
    std::uint8_t* const pixels = canvas.pixels;
    auto& visited = scratch.visited;
    visited.assign(width * static_cast<std::size_t>(canvas.height), 0);
    // A painted pixel may keep a colour other than the border's, so the visited marks are what stop
    // the fill from going over it again.
    const auto paintable = [&](std::size_t index) { return visited[index] == 0 && pixels[index] != border; };
    // Queues the first pixel of every paintable run of row `row` between two columns.
    const auto queueRuns = [&](int row, int left, int right) {
        const std::size_t rowStart = static_cast<std::size_t>(row) * width;
        for (int column = left; column <= right; ++column) {
            if (!paintable(rowStart + column)) continue;
            // One seed per run is enough, since popping it widens the run both ways. With a border
            // pixel at column 3 of 0..6, the seeds are 0 and 4.
            scratch.seeds.push_back({column, row});
            while (column < right && paintable(rowStart + column + 1)) ++column;
        }
    };

    touched.area = DirtyRect{x, y, x, y};
    scratch.seeds.clear();
    scratch.seeds.push_back({x, y});
    while (!scratch.seeds.empty()) {
        const FloodFillScratch::Seed seed = scratch.seeds.back();
        scratch.seeds.pop_back();
        const std::size_t rowStart = static_cast<std::size_t>(seed.y) * width;
        // Another seed may have painted this run while this one waited.
        if (!paintable(rowStart + seed.x)) continue;
        int left = seed.x;
        while (left > 0 && paintable(rowStart + left - 1)) --left;
        int right = seed.x;
        while (right + 1 < canvas.width && paintable(rowStart + right + 1)) ++right;
        std::fill(pixels + rowStart + left, pixels + rowStart + right + 1, fill);
        std::fill(visited.begin() + rowStart + left, visited.begin() + rowStart + right + 1, 1);
        touched.pixels += right - left + 1;
        // Passes a count of 0 because the line above has already added the run's pixels.
        touched.include(Touched{DirtyRect{left, seed.y, right, seed.y}, 0});
        // The neighbouring rows are searched only across this run's columns; parts reaching
        // further are found when their seed is widened.
        if (seed.y > 0) queueRuns(seed.y - 1, left, right);
        if (seed.y + 1 < canvas.height) queueRuns(seed.y + 1, left, right);
    }
    return touched;
}

} // namespace drowsel
