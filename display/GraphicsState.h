#pragma once

#include "display/Raster.h"

namespace drowsel {

// The graphics statements' state that persists between calls; reset by a mode change.
struct GraphicsState {
    double lastX = 0; // the last point: after a line its second point, after a circle its centre
    double lastY = 0;
    int currentColour = 15;       // the colour last drawn with; DRAW without C uses it
    double drawAngleDegrees = 0;  // TA: turns every later move, counter-clockwise
    FloodFillScratch fillScratch; // not state: memory reused by every fill
};

} // namespace drowsel
