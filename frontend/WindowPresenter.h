#pragma once

#include "frontend/FrameScaler.h"

#include <optional>
#include <vector>

struct SDL_Window;
struct SDL_Surface;
struct SDL_WindowEvent;

namespace drowsel {

// Shows frames in an SDL window through the window's own framebuffer surface, the cheapest path on
// X11 (shared memory, no renderer copying the whole window each time): only the rectangles that
// really changed are converted and sent to the display, nothing at all while the window is hidden or
// minimised, and the whole area once after the window was exposed, resized or shown again. Every
// mode fills the largest 4:3 area that fits the window, centred on black.
class WindowPresenter {
public:
    explicit WindowPresenter(SDL_Window* window) : window_(window) {}
    ~WindowPresenter();
    WindowPresenter(const WindowPresenter&) = delete;
    WindowPresenter& operator=(const WindowPresenter&) = delete;

    // The frame's changes, put on the display (or kept for later while the window is hidden).
    void show(const Frame& frame);
    void windowEvent(const SDL_WindowEvent& event);
    // The whole area goes to the display with the next frame (after full screen is switched).
    void redrawWhole() { wholeNeeded_ = true; }
    bool hidden() const { return hidden_; }

private:
    // Takes the window's surface anew and fits the area to it; false when the window has none.
    bool fitToWindow();
    void showWhole(const Frame& frame);
    void send(const std::vector<AreaRect>& areas);

    SDL_Window* window_;
    SDL_Surface* windowSurface_ = nullptr;
    SDL_Surface* areaSurface_ = nullptr; // the scaler's pixels, seen by SDL
    std::optional<FrameScaler> scaler_;
    int areaLeft_ = 0; // where the area stands in the window
    int areaTop_ = 0;
    bool hidden_ = false;
    bool wholeNeeded_ = true;  // what the window shows was lost, or the frames missed while hidden
    bool surfaceStale_ = true; // the window's size changed since its surface was taken
};

} // namespace drowsel
