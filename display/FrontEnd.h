#pragma once

#include "display/ScreenMode.h"

#include <array>
#include <cstdint>

namespace drowsel {

class Machine;

using Nanoseconds = std::int64_t;

// The part of the screen drawn on since the previous frame, in the frame's pixels (inclusive).
struct DirtyRect {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
    bool empty() const { return right < left || bottom < top; }
};

// The screen as the monitor would show it at one moment: palette indices plus the palette.
struct Frame {
    ScreenMode mode = ScreenMode::Text;
    int width = 0;
    int height = 0;
    const std::uint8_t* indices = nullptr; // width * height palette indices, row by row
    const std::array<Rgb6, 256>* palette = nullptr;
    DirtyRect dirty;             // pixels changed since the previous frame boundary
    bool paletteChanged = false; // a palette entry changed since the previous frame boundary
    bool geometryChanged = false; // the size or mode changed since the previous frame boundary
    Nanoseconds virtualTime = 0;  // virtual time of this boundary since the machine started

    bool changed() const { return !dirty.empty() || paletteChanged || geometryChanged; }
    std::uint8_t at(int x, int y) const { return indices[y * width + x]; }
};

// What the machine needs from whatever shows it. One thread: every call comes from inside a
// machine service, in virtual-time order.
class FrontEnd {
public:
    virtual ~FrontEnd() = default;

    // Called at every 1/70 s boundary of virtual time, in order. The frame is valid only during the
    // call. A front-end may push keys into machine.keyboard(), ask the machine to end with
    // machine.requestEnd(), and sleep until the wall clock reaches frame.virtualTime.
    virtual void frameBoundary(Machine& machine, const Frame& frame) = 0;

    // The PC speaker starts sounding `frequencyHz` (0 = silence) at virtual time `at`.
    virtual void speakerChanged(double frequencyHz, Nanoseconds at) = 0;
};

} // namespace drowsel
