// Point, line, box, circle and paint: BASIC's PSET, LINE, CIRCLE and PAINT on the machine's screen.
#include "display/Machine.h"
#include "display/PixelGeometry.h"

#include <algorithm>
#include <cmath>

namespace drowsel {

std::uint8_t Machine::resolveColour(std::optional<int> colour) {
    graphics_.currentColour = colour ? *colour : text_.foreground;
    return clampColour(graphics_.currentColour);
}

Nanoseconds Machine::linePixelCost() const {
    return colourCount() == 256 ? timing_.linePixel256Colour : timing_.linePixel16Colour;
}

double Machine::pixelAspect() const {
    // The fixed-point fractions of 256 that BASIC kept for 4/3 x height / width; they decide which
    // pixel a rounded offset lands on (radius 50 is 42 pixels tall in mode 13, 37 in mode 9).
    switch (mode_) {
    case ScreenMode::Mode13:
        return 213.0 / 256;
    case ScreenMode::Mode9:
        return 187.0 / 256;
    case ScreenMode::Mode8:
        return 107.0 / 256;
    case ScreenMode::Mode12:
    case ScreenMode::Text:
        return 1;
    }
    return 1;
}

void Machine::finishDrawing(const Touched& touched, Nanoseconds operationCost, Nanoseconds pixelCost) {
    markDirty(touched.area.left, touched.area.top, touched.area.right, touched.area.bottom);
    spend(operationCost + touched.pixels * pixelCost);
}

void Machine::point(double x, double y, std::optional<int> colour) {
    if (!isGraphicsMode()) return;
    const std::uint8_t drawColour = resolveColour(colour);
    const int column = pixelCoordinate(x);
    const int row = pixelCoordinate(y);
    Touched touched;
    if (canvas().contains(column, row)) {
        canvas().at(column, row) = drawColour;
        touched = Touched{DirtyRect{column, row, column, row}, 1};
    }
    graphics_.lastX = x;
    graphics_.lastY = y;
    finishDrawing(touched, timing_.point, 0);
}

int Machine::pointColour(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return -1;
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Machine::line(double x1, double y1, double x2, double y2, std::optional<int> colour, BoxStyle style,
                   std::uint16_t styleMask) {
    if (!isGraphicsMode()) return;
    const std::uint8_t drawColour = resolveColour(colour);
    const int left = pixelCoordinate(x1);
    const int top = pixelCoordinate(y1);
    const int right = pixelCoordinate(x2);
    const int bottom = pixelCoordinate(y2);
    graphics_.lastX = x2;
    graphics_.lastY = y2;
    switch (style) {
    case BoxStyle::Line: {
        int styleBit = 0;
        finishDrawing(plotLine(canvas(), left, top, right, bottom, drawColour, styleMask, styleBit),
                      timing_.line, linePixelCost());
        return;
    }
    case BoxStyle::Box:
        finishDrawing(plotBoxOutline(canvas(), left, top, right, bottom, drawColour, styleMask), timing_.line,
                      linePixelCost());
        return;
    case BoxStyle::FilledBox:
        finishDrawing(fillRectangle(canvas(), left, top, right, bottom, drawColour), timing_.filledBox,
                      timing_.filledBoxPixel);
        return;
    }
}

void Machine::lineFromLastPoint(double x2, double y2, std::optional<int> colour, BoxStyle style,
                                std::uint16_t styleMask) {
    line(graphics_.lastX, graphics_.lastY, x2, y2, colour, style, styleMask);
}

void Machine::circle(double x, double y, double radius, std::optional<int> colour,
                     std::optional<double> aspect) {
    // BASIC stops a negative radius with an error; here it draws nothing.
    if (!isGraphicsMode() || !(radius >= 0)) return;
    const std::uint8_t drawColour = resolveColour(colour);
    // Only the size of the aspect counts: a negative one would otherwise stretch the outline apart.
    const double verticalOverHorizontal =
        (aspect && !std::isnan(*aspect)) ? std::abs(*aspect) : pixelAspect();
    // The radius is the longer of the two: horizontal for an aspect up to 1, vertical above.
    const EllipseShape shape{pixelCoordinate(radius),
                             verticalOverHorizontal <= 1 ? verticalOverHorizontal
                                                         : 1 / verticalOverHorizontal,
                             verticalOverHorizontal <= 1};
    const Touched touched = plotEllipse(canvas(), pixelCoordinate(x), pixelCoordinate(y), shape, drawColour);
    graphics_.lastX = x;
    graphics_.lastY = y;
    finishDrawing(touched, timing_.circle, timing_.circlePixel);
}

void Machine::paint(double x, double y, std::optional<int> fillColour, std::optional<int> borderColour) {
    if (!isGraphicsMode()) return;
    const std::uint8_t fill = resolveColour(fillColour);
    const std::uint8_t border = borderColour ? clampColour(*borderColour) : fill;
    const Touched touched =
        floodFill(canvas(), pixelCoordinate(x), pixelCoordinate(y), fill, border, graphics_.fillScratch);
    graphics_.lastX = x;
    graphics_.lastY = y;
    finishDrawing(touched, timing_.paint, timing_.paintPixel);
}

} // namespace drowsel
