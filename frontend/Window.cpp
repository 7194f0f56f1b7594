#include "frontend/Window.h"

#include "display/Cp437.h"
#include "display/Machine.h"
#include "frontend/Captures.h"
#include "frontend/PngWriter.h"
#include "frontend/StopSignal.h"
#include "frontend/WindowKeys.h"
#include "frontend/X11Root.h"

#include <SDL.h>

#include <array>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <string_view>
#include <thread>
#include <vector>

namespace drowsel {
namespace {

// Sound queued ahead of the wall clock, so the pauses between frames never starve the sound card;
// past the upper limit the queue has drifted and is dropped.
constexpr Nanoseconds soundLead = 60'000'000;
constexpr Nanoseconds soundQueueLimit = 250'000'000;
// When the program falls this far behind the wall clock it is not raced to catch up.
constexpr auto largestLag = std::chrono::milliseconds(250);

std::uint32_t soundBytesFor(Nanoseconds span) {
    return static_cast<std::uint32_t>(span * SquareWave::sampleRate / 1'000'000'000 * sizeof(std::int16_t));
}

// The drivers worth trying: the user's choice, else those whose display is named in the
// environment (trying one without its display only prints the library's complaints).
std::vector<const char*> videoDriverCandidates() {
    if (const char* chosen = std::getenv("SDL_VIDEODRIVER")) return {chosen};
    std::vector<const char*> drivers;
    if (std::getenv("DISPLAY")) drivers.push_back("x11");
    if (std::getenv("WAYLAND_DISPLAY")) drivers.push_back("wayland");
    return drivers;
}

// SDL 2.26 quietly falls back to a driver that shows nothing; only a real display counts.
bool initRealVideoDriver() {
    for (const char* driver : videoDriverCandidates()) {
        const std::string_view name{driver};
        if (name == "offscreen" || name == "dummy") return false;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    }
    return false;
}

// How long the title shows a speed just chosen, and how often a paused window looks for events.
constexpr auto speedNoticeSpan = std::chrono::seconds(2);
constexpr int pausedPollMilliseconds = 50;

// The host window's X id, or 0 when there is none to be had.
unsigned long hostWindowId(const HostWindow& host) { return host.root ? x11RootWindowId() : host.windowId; }

} // namespace

std::variant<std::unique_ptr<Window>, std::string> Window::open(const CommandLine& options,
                                                                Session& session) {
    std::unique_ptr<Window> window{new Window(options, session)};
    if (auto problem = window->createWindow(options); !problem.empty()) return problem;
    window->openAudio();
    return window;
}

Window::Window(const CommandLine& options, Session& session)
    : session_(session), directory_(options.directory), scale_(options.scale) {}

Window::~Window() {
    finishRecording(lastFrameTime_);
    if (audioDevice_) SDL_CloseAudioDevice(audioDevice_);
    presenter_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

std::string Window::createWindow(const CommandLine& options) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1"); // SIGINT and SIGTERM are ours (StopSignal)
    // The window's own framebuffer, not one emulated by a renderer: on X11 it is shared memory that
    // takes only the changed rectangles, where a renderer copies the whole window for every frame (and
    // where the only OpenGL is a software rasteriser costs several times as much CPU and memory).
    // SDL_FRAMEBUFFER_ACCELERATION in the environment still chooses otherwise.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!initRealVideoDriver())
        return "no window could be opened: no display was found (--headless runs without one)";
    if (auto problem = createSdlWindow(options); !problem.empty()) return problem;
    if (!SDL_GetWindowSurface(window_))
        return std::string{"no window could be opened: "} + SDL_GetError() + " (--headless runs without one)";
    presenter_.emplace(window_);
    SDL_StartTextInput();
    refreshTitle();
    return {};
}

std::string Window::createSdlWindow(const CommandLine& options) {
    if (options.hostWindow) {
        const unsigned long id = hostWindowId(*options.hostWindow);
        if (id) window_ = SDL_CreateWindowFrom(reinterpret_cast<const void*>(id));
        if (!window_)
            return "cannot draw into the X window " + std::to_string(id) + ": " +
                   (id ? SDL_GetError() : "no X display");
        return {};
    }
    const Uint32 flags = options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    window_ = SDL_CreateWindow("Drowsel 3.1", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640 * scale_,
                               480 * scale_, flags);
    if (!window_)
        return std::string{"no window could be opened: "} + SDL_GetError() + " (--headless runs without one)";
    return {};
}

void Window::openAudio() {
    SDL_AudioSpec wanted{};
    wanted.freq = SquareWave::sampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
        audioDevice_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (!audioDevice_) {
        std::cerr << "drowsel: no audio device (" << SDL_GetError() << "); running without sound\n";
        return;
    }
    SDL_PauseAudioDevice(audioDevice_, 0);
}

void Window::frameBoundary(Machine& machine, const Frame& frame) {
    lastFrameTime_ = frame.virtualTime;
    session_.frameBoundary(machine, frame);
    if (recorder_) recorder_->frameBoundary(frame);
    // Waiting first means the keys typed up to this frame's moment go in at it, and the frame is
    // shown when its moment comes rather than ahead of it.
    waitForWallClock(frame.virtualTime);
    handleEvents(machine, frame);
    waitWhilePaused(machine, frame);
    refreshTitle();
    presenter_->show(frame);
    queueSound(frame.virtualTime);
}

void Window::speakerChanged(double frequencyHz, Nanoseconds at) {
    session_.speakerChanged(frequencyHz, at);
    if (audioDevice_) wave_.change(frequencyHz, at, samples_);
}

void Window::handleEvents(Machine& machine, const Frame& frame) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event, machine, frame);
}

void Window::handleEvent(const SDL_Event& event, Machine& machine, const Frame& frame) {
    switch (event.type) {
    case SDL_QUIT:
        endProgram(machine);
        break;
    case SDL_KEYDOWN:
        handleKeyDown(event.key, machine, frame);
        break;
    case SDL_TEXTINPUT:
        if (!paused_) handleTextInput(event.text.text, machine);
        break;
    case SDL_WINDOWEVENT:
        presenter_->windowEvent(event.window);
        break;
    default:
        break;
    }
}

void Window::handleKeyDown(const SDL_KeyboardEvent& event, Machine& machine, const Frame& frame) {
    switch (hostKeyFor(event.keysym)) {
    case HostKey::ToggleFullScreen:
        if (!event.repeat) toggleFullScreen();
        return;
    case HostKey::ScreenShot:
        if (!event.repeat) saveScreenShot(frame);
        return;
    case HostKey::ToggleRecording:
        if (!event.repeat) toggleRecording(frame);
        return;
    case HostKey::EndProgram:
        endProgram(machine);
        return;
    case HostKey::SlowDown:
        changeSpeed(machine, SpeedChange::Slower);
        return;
    case HostKey::SpeedUp:
        changeSpeed(machine, SpeedChange::Faster);
        return;
    case HostKey::TogglePause:
        if (!event.repeat) togglePause();
        return;
    case HostKey::None:
        break;
    }
    if (paused_) return; // a paused machine takes no keys, as a paused PC would not
    // Held keys repeat at the host's own typematic rate.
    if (const auto key = pcKeyFor(event.keysym)) machine.keyboard().press(*key);
}

void Window::handleTextInput(const char* utf8, Machine& machine) {
    // Alt+letter also arrives as text; on the PC it is no character.
    if (SDL_GetModState() & KMOD_ALT) return;
    const auto bytes = cp437FromUtf8(utf8);
    if (!bytes) return;
    for (char byte : *bytes) machine.keyboard().press(std::string(1, byte));
}

void Window::queueSound(Nanoseconds until) {
    if (!audioDevice_) return;
    if (SDL_GetQueuedAudioSize(audioDevice_) > soundBytesFor(soundQueueLimit))
        SDL_ClearQueuedAudio(audioDevice_);
    if (SDL_GetQueuedAudioSize(audioDevice_) == 0) {
        const std::vector<std::int16_t> lead(soundBytesFor(soundLead) / sizeof(std::int16_t), 0);
        SDL_QueueAudio(audioDevice_, lead.data(), static_cast<Uint32>(lead.size() * sizeof(std::int16_t)));
    }
    wave_.renderUntil(until, samples_);
    SDL_QueueAudio(audioDevice_, samples_.data(),
                   static_cast<Uint32>(samples_.size() * sizeof(std::int16_t)));
    samples_.clear();
}

void Window::waitForWallClock(Nanoseconds virtualTime) {
    const auto now = Clock::now();
    const auto virtualSpan = std::chrono::nanoseconds{virtualTime};
    if (!clockStarted_ || now - (wallAtVirtualZero_ + virtualSpan) > largestLag) {
        wallAtVirtualZero_ = now - virtualSpan;
        clockStarted_ = true;
    }
    std::this_thread::sleep_until(wallAtVirtualZero_ + virtualSpan);
}

void Window::endProgram(Machine& machine) {
    machine.requestEnd(exit_status::ended);
    paused_ = false; // so that a paused window still closes at once
}

void Window::toggleFullScreen() {
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FOREIGN) return; // the host window's owner decides
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    presenter_->redrawWhole();
}

void Window::saveScreenShot(const Frame& frame) {
    auto name = nextCaptureFile(directory_, "png");
    if (auto* problem = std::get_if<std::string>(&name)) {
        std::cerr << "drowsel: screenshot not saved: " << *problem << '\n';
        return;
    }
    const auto& file = std::get<std::filesystem::path>(name);
    const std::string error = writeIndexedPng(frame, file);
    if (error.empty())
        std::cerr << "drowsel: screenshot saved as " << file.string() << '\n';
    else
        std::cerr << "drowsel: screenshot not saved: " << error << '\n';
}

void Window::toggleRecording(const Frame& frame) {
    if (recorder_) {
        finishRecording(frame.virtualTime);
        return;
    }
    auto name = nextCaptureFile(directory_, "gif");
    if (auto* problem = std::get_if<std::string>(&name)) {
        std::cerr << "drowsel: recording not started: " << *problem << '\n';
        return;
    }
    recordingFile_ = std::get<std::filesystem::path>(name);
    recorder_ = std::make_unique<GifRecorder>(recordingFile_, frame.virtualTime,
                                              std::numeric_limits<Nanoseconds>::max());
    if (!recorder_->error().empty()) {
        std::cerr << "drowsel: recording not started: " << recorder_->error() << '\n';
        recorder_.reset();
        return;
    }
    recorder_->frameBoundary(frame); // the screen as it is now is the first picture
    title_.recording = true;
    std::cerr << "drowsel: recording into " << recordingFile_.string() << '\n';
}

void Window::finishRecording(Nanoseconds end) {
    if (!recorder_) return;
    if (const std::string error = recorder_->finish(end); error.empty())
        std::cerr << "drowsel: recording saved as " << recordingFile_.string() << '\n';
    else
        std::cerr << "drowsel: recording not saved: " << error << '\n';
    recorder_.reset();
    title_.recording = false;
}

void Window::changeSpeed(Machine& machine, SpeedChange change) {
    machine.setSpeed(nextSpeedStep(machine.speed(), change));
    title_.speedNotice = machine.speed();
    speedNoticeEnd_ = Clock::now() + speedNoticeSpan;
}

void Window::togglePause() {
    paused_ = !paused_;
    title_.paused = paused_;
    if (audioDevice_) {
        SDL_PauseAudioDevice(audioDevice_, paused_ ? 1 : 0);
        if (paused_) SDL_ClearQueuedAudio(audioDevice_);
    }
}

// No frame advances while paused: the machine waits inside this frame boundary, asleep in the event
// queue, still answering the window's keys and its close button.
void Window::waitWhilePaused(Machine& machine, const Frame& frame) {
    if (!paused_) return;
    while (paused_) {
        if (stopSignalled()) {
            endProgram(machine);
            break;
        }
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, pausedPollMilliseconds)) handleEvent(event, machine, frame);
        refreshTitle();
        presenter_->show(frame);
    }
    if (audioDevice_) SDL_PauseAudioDevice(audioDevice_, 0);
    clockStarted_ = false; // the pause is not caught up afterwards
}

void Window::showSaverName(std::string_view name) {
    title_.saverName = std::string{name};
    refreshTitle();
}

void Window::refreshTitle() {
    if (title_.speedNotice && Clock::now() >= speedNoticeEnd_) title_.speedNotice.reset();
    std::string title = windowTitle(title_);
    // A host window's title belongs to its owner.
    if (title == shownTitle_ || !window_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FOREIGN)) return;
    SDL_SetWindowTitle(window_, title.c_str());
    shownTitle_ = std::move(title);
}

} // namespace drowsel
