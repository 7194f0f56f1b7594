/*
 * Turns indexed frames into ARGB pixels and reports which rectangles of the area changed. update()
 * chooses between two paths: a new size or palette redoes the whole area, while an ordinary dirty
 * frame goes band by band through a comparison with the indices shown last. Both paths end in
 * convert(), which relies on the column and row maps from fitTo() and the colours from
 * loadPalette(), so those must have run first. shownIndices_ has to keep up with each conversion,
 * since the next comparison is made against it.
 */
#include "frontend/FrameScaler.h"

#include <algorithm>
#include <cstring>

namespace drowsel {
namespace {

// The frame is compared with what is shown in tiles of 8 rows by 16 columns, and each run of changed
// tiles along a band of rows is converted and sent as one piece: small enough that a few changes
// scattered over the screen (stars, a moving sprite) cost little, large enough to keep the pieces few.
constexpr int bandRows = 8;
constexpr int tileColumns = 16;

// Maps each destination position to the source position it shows, rounding down: 6 positions over
// 4 sources give 0, 0, 1, 2, 2, 3. The result never decreases, which the binary searches in
// destinationRange() depend on. The product is taken in long long so that large sizes do not
// overflow int.
std::vector<int> nearestSources(int destinationSize, int sourceSize) {
    std::vector<int> sources(static_cast<std::size_t>(destinationSize));
    for (int i = 0; i < destinationSize; ++i)
        sources[i] = static_cast<int>(static_cast<long long>(i) * sourceSize / destinationSize);
    return sources;
}

// The destination range [first, last) whose sources lie in [low, high].
std::pair<int, int> destinationRange(const std::vector<int>& sources, int low, int high) {
    // In the map 0, 0, 1, 2, 2, 3, source 2 alone gives [3, 5). When the area is smaller than the
    // frame, a source may be skipped, and both searches then meet at the same place, giving an
    // empty range.
    const auto first = std::lower_bound(sources.begin(), sources.end(), low);
    const auto last = std::upper_bound(first, sources.end(), high);
    return {static_cast<int>(first - sources.begin()), static_cast<int>(last - sources.begin())};
}

} // namespace

FrameScaler::FrameScaler(int width, int height)
    : width_(width), height_(height), argb_(static_cast<std::size_t>(width_) * height_, 0xFF000000u) {}

const std::vector<AreaRect>& FrameScaler::update(const Frame& frame) {
    changed_.clear();
    // The stored size starts at 0 by 0, so the first frame counts as new geometry even without its
    // flag, and the maps exist before anything is converted.
    const bool newGeometry =
        frame.geometryChanged || frame.width != frameWidth_ || frame.height != frameHeight_;
    if (newGeometry) fitTo(frame);
    // A palette change can recolour pixels whose indices stay the same, which the index comparison
    // would miss.
    if (newGeometry || frame.paletteChanged) {
        loadPalette(frame);
        convertWhole(frame);
    } else if (!frame.dirty.empty()) {
        convertChangedBands(frame);
    }
    return changed_;
}

void FrameScaler::fitTo(const Frame& frame) {
    frameWidth_ = frame.width;
    frameHeight_ = frame.height;
    sourceColumn_ = nearestSources(width_, frame.width);
    sourceRow_ = nearestSources(height_, frame.height);
    tileChanged_.assign(static_cast<std::size_t>((frame.width + tileColumns - 1) / tileColumns), false);
}

void FrameScaler::loadPalette(const Frame& frame) {
    for (std::size_t i = 0; i < colours_.size(); ++i) {
        const Rgb6 entry = (*frame.palette)[i];
        colours_[i] = 0xFF000000u | std::uint32_t{dacTo8Bit(entry.red)} << 16 |
                      std::uint32_t{dacTo8Bit(entry.green)} << 8 | dacTo8Bit(entry.blue);
    }
}

void FrameScaler::convertWhole(const Frame& frame) {
    shownIndices_.assign(frame.indices, frame.indices + static_cast<std::size_t>(frame.width) * frame.height);
    const AreaRect whole{0, 0, width_, height_};
    convert(frame, whole);
    changed_.push_back(whole);
}

void FrameScaler::convertChangedBands(const Frame& frame) {
    const DirtyRect& dirty = frame.dirty;
    // The rectangle's edges are inclusive and widen to whole tiles: columns 20 to 40 touch tiles 1
    // and 2, which are columns 16 to 47.
    const int firstTile = dirty.left / tileColumns;
    const int lastTile = dirty.right / tileColumns;
    for (int bandTop = dirty.top; bandTop <= dirty.bottom; bandTop += bandRows) {
        const int bandBottom = std::min(bandTop + bandRows - 1, dirty.bottom);
        std::fill(tileChanged_.begin() + firstTile, tileChanged_.begin() + lastTile + 1, false);
        for (int y = bandTop; y <= bandBottom; ++y) takeChangedTiles(frame, y, firstTile, lastTile);
        for (int tile = firstTile; tile <= lastTile; ++tile) {
            if (!tileChanged_[tile]) continue;
            int runEnd = tile;
            while (runEnd < lastTile && tileChanged_[runEnd + 1]) ++runEnd;
            const int right = std::min(runEnd * tileColumns + tileColumns, frame.width) - 1;
            const AreaRect area = areaOf(DirtyRect{tile * tileColumns, bandTop, right, bandBottom});
            // A run whose rows or columns the area does not show has no pixels to send; its
            // indices are already recorded as shown.
            if (!area.empty()) {
                convert(frame, area);
                changed_.push_back(area);
            }
            tile = runEnd;
        }
    }
}

void FrameScaler::takeChangedTiles(const Frame& frame, int y, int firstTile, int lastTile) {
    const std::size_t rowStart = static_cast<std::size_t>(y) * frame.width;
    std::uint8_t* const shown = shownIndices_.data() + rowStart;
    const std::uint8_t* const now = frame.indices + rowStart;
    const int left = firstTile * tileColumns;
    const int end = std::min((lastTile + 1) * tileColumns, frame.width);
    // Most rows of a changed rectangle are unchanged: one comparison of the whole row settles them.
    if (std::memcmp(shown + left, now + left, static_cast<std::size_t>(end - left)) == 0) return;
    for (int tile = firstTile; tile <= lastTile; ++tile) {
        const int x = tile * tileColumns;
        const auto width = static_cast<std::size_t>(std::min(tileColumns, frame.width - x));
        if (std::memcmp(shown + x, now + x, width) == 0) continue;
        std::memcpy(shown + x, now + x, width);
        tileChanged_[tile] = true;
    }
}

AreaRect FrameScaler::areaOf(const DirtyRect& source) const {
    const auto [left, right] = destinationRange(sourceColumn_, source.left, source.right);
    const auto [top, bottom] = destinationRange(sourceRow_, source.top, source.bottom);
    return AreaRect{left, top, right - left, bottom - top};
}

void FrameScaler::convert(const Frame& frame, const AreaRect& area) {
    const int* columns = sourceColumn_.data() + area.x;
    for (int y = area.y; y < area.y + area.height; ++y) {
        std::uint32_t* out = argb_.data() + static_cast<std::size_t>(y) * width_ + area.x;
        // A row that repeats the source row above it is a copy of that row.
        if (y > area.y && sourceRow_[y] == sourceRow_[y - 1]) {
            // Only rows after the area's first may copy, as the row above that one was not
            // converted in this call and row 0 has none.
            std::memcpy(out, out - width_, static_cast<std::size_t>(area.width) * sizeof(std::uint32_t));
            continue;
        }
        const std::uint8_t* source = frame.indices + static_cast<std::size_t>(sourceRow_[y]) * frame.width;
        for (int x = 0; x < area.width; ++x) out[x] = colours_[source[columns[x]]];
    }
}

} // namespace drowsel
