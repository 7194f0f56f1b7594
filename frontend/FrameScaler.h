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
    friend bool operator==(const AreaRect&, const AreaRect&) = default;
};

// Turns frames into the window's pixels: every mode fills the same 4:3 area, each pixel looked up in
// the palette and scaled with nearest-neighbour sampling, as a VGA monitor stretches 320x200 or
// 640x350 to its whole screen. Only what really changed is redone: the frame's changed rectangle is
// compared with the pixels last shown, tile by tile, so scattered small changes cost little.
class FrameScaler {
public:
    FrameScaler(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // 32-bit ARGB, row by row.
    const std::uint32_t* pixels() const { return argb_.data(); }
    int pitchBytes() const { return width_ * static_cast<int>(sizeof(std::uint32_t)); }

    // Converts what the frame changed; returns the parts of the area that changed, top to bottom
    // (none when the frame shows what the area already shows).
    const std::vector<AreaRect>& update(const Frame& frame);

private:
    void fitTo(const Frame& frame);
    void loadPalette(const Frame& frame);
    void convertWhole(const Frame& frame);
    void convertChangedBands(const Frame& frame);
    // Marks the tiles of row y that differ from what is shown, and brings them up to date.
    void takeChangedTiles(const Frame& frame, int y, int firstTile, int lastTile);
    // The area's pixels that show the frame's pixels from (left, top) to (right, bottom), inclusive.
    AreaRect areaOf(const DirtyRect& source) const;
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
    std::vector<std::uint8_t> shownIndices_; // the frame's pixels as the area shows them now
    std::vector<bool> tileChanged_;          // of one band of rows, by tile of columns
    std::vector<AreaRect> changed_;
};

} // namespace drowsel
