#include "frontend/WindowPresenter.h"

#include <SDL.h>

#include <algorithm>

namespace drowsel {
namespace {

// The largest 4:3 area that fits a window of this size.
AreaRect fourByThreeAreaIn(int windowWidth, int windowHeight) {
    const int width = std::min(windowWidth, windowHeight * 4 / 3);
    const int height = width * 3 / 4;
    return AreaRect{(windowWidth - width) / 2, (windowHeight - height) / 2, width, height};
}

// The window surface's own format where the scaler's ARGB pixels fit it as they are, so that SDL's
// blit is a copy; any other format is converted by the blit.
Uint32 areaFormatFor(const SDL_Surface& windowSurface) {
    const Uint32 format = windowSurface.format->format;
    const bool sameLayout = format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
    return sameLayout ? format : Uint32{SDL_PIXELFORMAT_ARGB8888};
}

} // namespace

WindowPresenter::~WindowPresenter() {
    if (areaSurface_) SDL_FreeSurface(areaSurface_);
}

void WindowPresenter::windowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED:
        hidden_ = true;
        break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        hidden_ = false;
        wholeNeeded_ = true;
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        wholeNeeded_ = true;
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        surfaceStale_ = true;
        wholeNeeded_ = true;
        break;
    default:
        break;
    }
}

void WindowPresenter::show(const Frame& frame) {
    if (hidden_) return; // the scaler compares with what it last showed, so nothing is lost meanwhile
    if (surfaceStale_ && !fitToWindow()) return;
    if (wholeNeeded_) {
        showWhole(frame);
        return;
    }
    send(scaler_->update(frame));
}

bool WindowPresenter::fitToWindow() {
    windowSurface_ = SDL_GetWindowSurface(window_);
    if (!windowSurface_) return false;
    const AreaRect area = fourByThreeAreaIn(windowSurface_->w, windowSurface_->h);
    if (area.empty()) return false;
    if (!scaler_ || scaler_->width() != area.width || scaler_->height() != area.height) {
        scaler_.emplace(area.width, area.height);
        if (areaSurface_) SDL_FreeSurface(areaSurface_);
        // SDL only reads these pixels; the scaler is the one that writes them.
        areaSurface_ = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(scaler_->pixels()),
                                                          area.width, area.height, 32, scaler_->pitchBytes(),
                                                          areaFormatFor(*windowSurface_));
    }
    areaLeft_ = area.x;
    areaTop_ = area.y;
    surfaceStale_ = !areaSurface_;
    return areaSurface_ != nullptr;
}

// The window lost its contents (or never had them): the frame is brought up to date over its whole
// size, the bars around the area are blackened and everything is sent.
void WindowPresenter::showWhole(const Frame& frame) {
    Frame everything = frame;
    everything.dirty = DirtyRect{0, 0, frame.width - 1, frame.height - 1};
    scaler_->update(everything);
    SDL_FillRect(windowSurface_, nullptr, SDL_MapRGB(windowSurface_->format, 0, 0, 0));
    SDL_Rect target{areaLeft_, areaTop_, scaler_->width(), scaler_->height()};
    SDL_BlitSurface(areaSurface_, nullptr, windowSurface_, &target);
    if (SDL_UpdateWindowSurface(window_) == 0) wholeNeeded_ = false;
}

void WindowPresenter::send(const std::vector<AreaRect>& areas) {
    if (areas.empty()) return;
    std::vector<SDL_Rect> windowRects;
    for (const AreaRect& area : areas) {
        SDL_Rect source{area.x, area.y, area.width, area.height};
        SDL_Rect target{areaLeft_ + area.x, areaTop_ + area.y, area.width, area.height};
        SDL_BlitSurface(areaSurface_, &source, windowSurface_, &target);
        windowRects.push_back(target);
    }
    // A surface the window dropped (a resize not yet seen as an event) is taken anew next time.
    if (SDL_UpdateWindowSurfaceRects(window_, windowRects.data(), static_cast<int>(windowRects.size())) != 0)
        surfaceStale_ = wholeNeeded_ = true;
}

} // namespace drowsel
