#include "frontend/Window.h"

#include "display/Cp437.h"
#include "display/Machine.h"
#include "frontend/PngWriter.h"
#include "frontend/WindowKeys.h"

#include <SDL.h>

#include <array>
#include <cstdlib>
#include <ctime>
#include <iostream>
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

// SDL's own software renderer, unless the user names another in SDL_RENDER_DRIVER: only the changed
// part of a frame is converted, so presenting is a copy, and where the only OpenGL is a software
// rasteriser that costs several times as much CPU and some 70 MB more memory.
SDL_Renderer* createRenderer(SDL_Window* window) {
    return SDL_CreateRenderer(window, -1, std::getenv("SDL_RENDER_DRIVER") ? 0 : SDL_RENDERER_SOFTWARE);
}

std::filesystem::path unusedScreenShotName(const std::filesystem::path& directory) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path name = directory / ("drowsel-" + std::string{stamp} + ".png");
    for (int copy = 2; std::filesystem::exists(name); ++copy)
        name = directory / ("drowsel-" + std::string{stamp} + "-" + std::to_string(copy) + ".png");
    return name;
}

} // namespace

std::variant<std::unique_ptr<Window>, std::string> Window::open(const CommandLine& options,
                                                                Session& session) {
    std::unique_ptr<Window> window{new Window(options, session)};
    if (auto problem = window->createWindow(options); !problem.empty()) return problem;
    window->openAudio();
    return window;
}

Window::Window(const CommandLine& options, Session& session)
    : session_(session), directory_(options.directory), scaler_(options.scale) {}

Window::~Window() {
    if (audioDevice_) SDL_CloseAudioDevice(audioDevice_);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

std::string Window::createWindow(const CommandLine& options) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1"); // SIGINT and SIGTERM are ours (StopSignal)
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0"); // pacing is by virtual time, never by the display
    if (!initRealVideoDriver())
        return "no window could be opened: no display was found (--headless runs without one)";
    const Uint32 flags = options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    window_ = SDL_CreateWindow("Drowsel 3.1", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, scaler_.width(),
                               scaler_.height(), flags);
    if (window_) renderer_ = createRenderer(window_);
    if (renderer_)
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                     scaler_.width(), scaler_.height());
    if (!texture_)
        return std::string{"no window could be opened: "} + SDL_GetError() + " (--headless runs without one)";
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    SDL_RenderSetLogicalSize(renderer_, scaler_.width(), scaler_.height()); // 4:3 in full screen too
    SDL_StartTextInput();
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
    session_.frameBoundary(machine, frame);
    handleEvents(machine, frame);
    show(frame);
    queueSound(frame.virtualTime);
    waitForWallClock(frame.virtualTime);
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
        machine.requestEnd(exit_status::ended);
        break;
    case SDL_KEYDOWN:
        handleKeyDown(event.key, machine, frame);
        break;
    case SDL_TEXTINPUT:
        handleTextInput(event.text.text, machine);
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
            event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            presentNeeded_ = true;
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
    case HostKey::EndProgram:
        machine.requestEnd(exit_status::ended);
        return;
    case HostKey::None:
        break;
    }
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

void Window::show(const Frame& frame) {
    const AreaRect changed = scaler_.update(frame);
    if (!changed.empty()) {
        const SDL_Rect rect{changed.x, changed.y, changed.width, changed.height};
        const auto* first =
            scaler_.pixels() + static_cast<std::size_t>(changed.y) * scaler_.width() + changed.x;
        SDL_UpdateTexture(texture_, &rect, first, scaler_.pitchBytes());
        presentNeeded_ = true;
    }
    if (!presentNeeded_) return;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    presentNeeded_ = false;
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

void Window::toggleFullScreen() {
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    presentNeeded_ = true;
}

void Window::saveScreenShot(const Frame& frame) {
    const auto name = unusedScreenShotName(directory_);
    const std::string error = writeIndexedPng(frame, name);
    if (error.empty())
        std::cerr << "drowsel: screenshot saved as " << name.string() << '\n';
    else
        std::cerr << "drowsel: screenshot not saved: " << error << '\n';
}

} // namespace drowsel
