#pragma once

#include "display/FrontEnd.h"

#include <array>
#include <cstdint>
#include <vector>

namespace drowsel {

// A rectangle of the window's area in pixels; width or height 0 means nothing.
struct AreaRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
};

// Turns frames into the window's pixels: every mode fills the same 4:3 area (640x480 times the
// scale), each pixel looked up in the palette and scaled with nearest-neighbour sampling, as a VGA
// monitor stretches 320x200 or 640x350 to its whole screen. Only the changed part is redone.
class FrameScaler {
public:
    explicit FrameScaler(int scale);

    int width() const { return width_; }
    int height() const { return height_; }
    // 32-bit ARGB, row by row.
    const std::uint32_t* pixels() const { return argb_.data(); }
    int pitchBytes() const { return width_ * static_cast<int>(sizeof(std::uint32_t)); }

    // Converts what the frame changed; returns the part of the area that changed.
    AreaRect update(const Frame& frame);

private:
    void fitTo(const Frame& frame);
    void loadPalette(const Frame& frame);
    AreaRect areaOf(const DirtyRect& dirty) const;
    void convert(const Frame& frame, const AreaRect& area);

    int width_;
    int height_;
    std::vector<std::uint32_t> argb_;
    std::array<std::uint32_t, 256> colours_{};
    // The frame's column and row that each column and row of the area shows.
    std::vector<int> sourceColumn_;
    std::vector<int> sourceRow_;
    int frameWidth_ = 0;
    int frameHeight_ = 0;
};

} // namespace drowsel
