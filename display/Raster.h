#pragma once

// The rasterisers behind the drawing services: each works on a bare pixel buffer, clips to it, and
// reports what it touched so that the machine can mark it changed and charge its time.

#include "display/FrontEnd.h"

#include <cstdint>
#include <vector>

namespace drowsel {

// One byte per pixel, row by row.
struct Canvas {
    std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;

    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    std::uint8_t& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// What a rasteriser did: the rectangle it may have changed and how many on-screen pixels it passed.
struct Touched {
    DirtyRect area;
    long pixels = 0;

    void include(const Touched& other);
};

// A line with both end pixels, drawn in BASIC's canonical direction (from the smaller y; on one row
// from the second point to the first). Pixel i of the line is drawn when bit 15 - (styleBit + i) % 16
// of the mask is set; styleBit moves on by the line's length, so that joined lines continue one mask.
Touched plotLine(const Canvas& canvas, int x1, int y1, int x2, int y2, std::uint8_t colour,
                 std::uint16_t styleMask, int& styleBit);

// The four edges of a box, in BASIC's order (bottom, top, right, left), continuing one style mask.
Touched plotBoxOutline(const Canvas& canvas, int x1, int y1, int x2, int y2, std::uint8_t colour,
                       std::uint16_t styleMask);

// Every pixel of the rectangle, corners included, whichever way round the corners are given.
Touched fillRectangle(const Canvas& canvas, int x1, int y1, int x2, int y2, std::uint8_t colour);

// An ellipse drawn as a circle of `radius` pixels whose offsets along one axis are multiplied by
// `squash` (0..1) and rounded: a closed 8-connected outline at every squash.
struct EllipseShape {
    int radius = 0;
    double squash = 1;
    bool squashVertical = true; // false: the horizontal offsets are squashed
};
Touched plotEllipse(const Canvas& canvas, int centreX, int centreY, const EllipseShape& shape,
                    std::uint8_t colour);

// Working memory of flood fills, kept between fills so that a fill allocates nothing.
struct FloodFillScratch {
    struct Seed {
        int x;
        int y;
    };
    std::vector<std::uint8_t> visited;
    std::vector<Seed> seeds;
};

// Paints the 4-connected region of pixels that are not `border`, reached from (x, y). Nothing is
// painted from a start pixel of the border colour or off the canvas.
Touched floodFill(const Canvas& canvas, int x, int y, std::uint8_t fill, std::uint8_t border,
                  FloodFillScratch& scratch);

} // namespace drowsel
