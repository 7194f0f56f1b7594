#include "frontend/FrameScaler.h"

#include <algorithm>
#include <cstring>

namespace drowsel {
namespace {

constexpr int areaWidth = 640;
constexpr int areaHeight = 480;

std::vector<int> nearestSources(int destinationSize, int sourceSize) {
    std::vector<int> sources(static_cast<std::size_t>(destinationSize));
    for (int i = 0; i < destinationSize; ++i)
        sources[i] = static_cast<int>(static_cast<long long>(i) * sourceSize / destinationSize);
    return sources;
}

// The destination range [first, last) whose sources lie in [low, high].
std::pair<int, int> destinationRange(const std::vector<int>& sources, int low, int high) {
    const auto first = std::lower_bound(sources.begin(), sources.end(), low);
    const auto last = std::upper_bound(first, sources.end(), high);
    return {static_cast<int>(first - sources.begin()), static_cast<int>(last - sources.begin())};
}

} // namespace

FrameScaler::FrameScaler(int scale)
    : width_(areaWidth * scale), height_(areaHeight * scale),
      argb_(static_cast<std::size_t>(width_) * height_, 0xFF000000u) {}

AreaRect FrameScaler::update(const Frame& frame) {
    bool whole = false;
    if (frame.geometryChanged || frame.width != frameWidth_ || frame.height != frameHeight_) {
        fitTo(frame);
        whole = true;
    }
    if (frame.paletteChanged || whole) {
        loadPalette(frame);
        whole = true;
    }
    const AreaRect area = whole ? AreaRect{0, 0, width_, height_} : areaOf(frame.dirty);
    if (!area.empty()) convert(frame, area);
    return area;
}

void FrameScaler::fitTo(const Frame& frame) {
    frameWidth_ = frame.width;
    frameHeight_ = frame.height;
    sourceColumn_ = nearestSources(width_, frame.width);
    sourceRow_ = nearestSources(height_, frame.height);
}

void FrameScaler::loadPalette(const Frame& frame) {
    for (std::size_t i = 0; i < colours_.size(); ++i) {
        const Rgb6 entry = (*frame.palette)[i];
        colours_[i] = 0xFF000000u | std::uint32_t{dacTo8Bit(entry.red)} << 16 |
                      std::uint32_t{dacTo8Bit(entry.green)} << 8 | dacTo8Bit(entry.blue);
    }
}

AreaRect FrameScaler::areaOf(const DirtyRect& dirty) const {
    if (dirty.empty()) return {};
    const auto [left, right] = destinationRange(sourceColumn_, dirty.left, dirty.right);
    const auto [top, bottom] = destinationRange(sourceRow_, dirty.top, dirty.bottom);
    return AreaRect{left, top, right - left, bottom - top};
}

void FrameScaler::convert(const Frame& frame, const AreaRect& area) {
    const int* columns = sourceColumn_.data() + area.x;
    for (int y = area.y; y < area.y + area.height; ++y) {
        std::uint32_t* out = argb_.data() + static_cast<std::size_t>(y) * width_ + area.x;
        // A row that repeats the source row above it is a copy of that row.
        if (y > area.y && sourceRow_[y] == sourceRow_[y - 1]) {
            std::memcpy(out, out - width_, static_cast<std::size_t>(area.width) * sizeof(std::uint32_t));
            continue;
        }
        const std::uint8_t* source = frame.indices + static_cast<std::size_t>(sourceRow_[y]) * frame.width;
        for (int x = 0; x < area.width; ++x) out[x] = colours_[source[columns[x]]];
    }
}

} // namespace drowsel
