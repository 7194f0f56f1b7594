#pragma once

#include "frontend/FrameScaler.h"
#include "frontend/Session.h"
#include "frontend/SquareWave.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;
struct SDL_KeyboardEvent;

namespace drowsel {

// The SDL2 window: shows the frames in a 4:3 area, turns host keys into the program's keys, plays
// the speaker through the sound card and keeps virtual time in step with the wall clock, sleeping
// between frames.
class Window : public FrontEnd {
public:
    // Opens the window, or says why it could not be opened (no display).
    static std::variant<std::unique_ptr<Window>, std::string> open(const CommandLine& options,
                                                                   Session& session);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void frameBoundary(Machine& machine, const Frame& frame) override;
    void speakerChanged(double frequencyHz, Nanoseconds at) override;

private:
    using Clock = std::chrono::steady_clock;

    Window(const CommandLine& options, Session& session);
    std::string createWindow(const CommandLine& options);
    void openAudio();
    void handleEvents(Machine& machine, const Frame& frame);
    void handleEvent(const SDL_Event& event, Machine& machine, const Frame& frame);
    void handleKeyDown(const SDL_KeyboardEvent& event, Machine& machine, const Frame& frame);
    void handleTextInput(const char* utf8, Machine& machine);
    void show(const Frame& frame);
    void queueSound(Nanoseconds until);
    void waitForWallClock(Nanoseconds virtualTime);
    void toggleFullScreen();
    void saveScreenShot(const Frame& frame);

    Session& session_;
    std::filesystem::path directory_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    FrameScaler scaler_;
    bool presentNeeded_ = true;

    std::uint32_t audioDevice_ = 0;
    SquareWave wave_;
    std::vector<std::int16_t> samples_;

    bool clockStarted_ = false;
    Clock::time_point wallAtVirtualZero_;
};

} // namespace drowsel
