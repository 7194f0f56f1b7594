#pragma once

// Reading the drawing services' results back from a machine's screen.

#include "display/Machine.h"

#include <algorithm>
#include <set>
#include <utility>

namespace drowsel::testing {

using Pixel = std::pair<int, int>; // x, y

// Every pixel of the screen that shows `colour`.
inline std::set<Pixel> pixelsOfColour(const Machine& machine, int colour) {
    std::set<Pixel> found;
    for (int y = 0; y < machine.height(); ++y)
        for (int x = 0; x < machine.width(); ++x)
            if (machine.pointColour(x, y) == colour) found.insert({x, y});
    return found;
}

// Width and height of the smallest rectangle holding all the pixels (0 x 0 for none).
inline std::pair<int, int> extentOf(const std::set<Pixel>& pixels) {
    if (pixels.empty()) return {0, 0};
    int left = pixels.begin()->first, right = left, top = pixels.begin()->second, bottom = top;
    for (const auto& [x, y] : pixels) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    return {right - left + 1, bottom - top + 1};
}

} // namespace drowsel::testing
