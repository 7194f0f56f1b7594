#pragma once

#include "frontend/GifRecorder.h"
#include "frontend/Session.h"
#include "frontend/SpeedSteps.h"
#include "frontend/SquareWave.h"
#include "frontend/WindowPresenter.h"
#include "frontend/WindowTitle.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct SDL_Window;
union SDL_Event;
struct SDL_KeyboardEvent;

namespace drowsel {

// The SDL2 window: shows the frames in a 4:3 area, turns host keys into the program's keys, plays
// the speaker through the sound card and keeps virtual time in step with the wall clock, sleeping
// between frames. Its own keys (see HostKey) take screenshots and recordings, change the speed and
// pause the machine. With a host window on the command line it draws into that X window instead.
class Window : public FrontEnd {
public:
    // Opens the window, or says why it could not be opened (no display, no such host window).
    static std::variant<std::unique_ptr<Window>, std::string> open(const CommandLine& options,
                                                                   Session& session);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void frameBoundary(Machine& machine, const Frame& frame) override;
    void speakerChanged(double frequencyHz, Nanoseconds at) override;
    // The saver now running, for the title; empty when back in the menus.
    void showSaverName(std::string_view name);

private:
    using Clock = std::chrono::steady_clock;

    Window(const CommandLine& options, Session& session);
    std::string createWindow(const CommandLine& options);
    std::string createSdlWindow(const CommandLine& options);
    void openAudio();
    void handleEvents(Machine& machine, const Frame& frame);
    void handleEvent(const SDL_Event& event, Machine& machine, const Frame& frame);
    void handleKeyDown(const SDL_KeyboardEvent& event, Machine& machine, const Frame& frame);
    void handleTextInput(const char* utf8, Machine& machine);
    void queueSound(Nanoseconds until);
    void waitForWallClock(Nanoseconds virtualTime);
    void endProgram(Machine& machine);
    void toggleFullScreen();
    void saveScreenShot(const Frame& frame);
    void toggleRecording(const Frame& frame);
    void finishRecording(Nanoseconds end);
    void changeSpeed(Machine& machine, SpeedChange change);
    void togglePause();
    void waitWhilePaused(Machine& machine, const Frame& frame);
    void refreshTitle();

    Session& session_;
    std::filesystem::path directory_;
    SDL_Window* window_ = nullptr;
    int scale_;
    std::optional<WindowPresenter> presenter_; // from when the window exists

    std::uint32_t audioDevice_ = 0;
    SquareWave wave_;
    std::vector<std::int16_t> samples_;

    bool clockStarted_ = false;
    Clock::time_point wallAtVirtualZero_;

    std::unique_ptr<GifRecorder> recorder_; // while Ctrl+F7 records
    std::filesystem::path recordingFile_;
    Nanoseconds lastFrameTime_ = 0;
    bool paused_ = false;
    WindowTitleParts title_;
    Clock::time_point speedNoticeEnd_;
    std::string shownTitle_;
};

} // namespace drowsel
