// Placeholder bodies so that the project links while the drawing services are written.
#include "display/Machine.h"

namespace drowsel {

int Machine::resolveColour(std::optional<int> colour) {
    graphics_.currentColour = colour ? *colour : text_.foreground;
    return graphics_.currentColour;
}
void Machine::point(double, double, std::optional<int>) {}
int Machine::pointColour(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return -1;
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}
void Machine::line(double, double, double, double, std::optional<int>, BoxStyle, std::uint16_t) {}
void Machine::lineFromLastPoint(double, double, std::optional<int>, BoxStyle, std::uint16_t) {}
void Machine::circle(double, double, double, std::optional<int>, std::optional<double>) {}
void Machine::paint(double, double, std::optional<int>, std::optional<int>) {}
void Machine::draw(std::string_view) {}
void Machine::plotLine(int, int, int, int, std::uint8_t, std::uint16_t, int&) {}

} // namespace drowsel
