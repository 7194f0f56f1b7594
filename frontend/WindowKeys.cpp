/*
 * Sorts SDL key presses into two sets, each with its own lookup by key symbol: the host's commands
 * and the key strings passed on to the program. Neither function keeps state or looks at the
 * other's answer, so a caller has to ask hostKeyFor first. pcKeyFor ignores Ctrl, so for Ctrl+F7
 * it would still return the string of a plain F7.
 */
#include "frontend/WindowKeys.h"

#include "display/Keyboard.h"

namespace drowsel {
namespace {

// The scan code that Shift+Tab sends.
constexpr unsigned char backTab = 15;

// F1 to F10 are consecutive both in SDL's key codes and in the PC scan codes, so F3 is keys::f1 +
// 2. F11 and F12 lie outside that run of scan codes and need cases of their own.
std::optional<unsigned char> scanCodeFor(SDL_Keycode key) {
    if (key >= SDLK_F1 && key <= SDLK_F10) return static_cast<unsigned char>(keys::f1 + (key - SDLK_F1));
    switch (key) {
    case SDLK_F11:
        return keys::f11;
    case SDLK_F12:
        return keys::f12;
    case SDLK_UP:
        return keys::up;
    case SDLK_DOWN:
        return keys::down;
    case SDLK_LEFT:
        return keys::left;
    case SDLK_RIGHT:
        return keys::right;
    case SDLK_HOME:
        return keys::home;
    case SDLK_END:
        return keys::end;
    case SDLK_PAGEUP:
        return keys::pageUp;
    case SDLK_PAGEDOWN:
        return keys::pageDown;
    case SDLK_INSERT:
        return keys::insert;
    case SDLK_DELETE:
        return keys::del;
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<std::string> pcKeyFor(const SDL_Keysym& key) {
    switch (key.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return keys::enter;
    case SDLK_ESCAPE:
        return keys::escape;
    case SDLK_BACKSPACE:
        return keys::backspace;
    case SDLK_TAB:
        return (key.mod & KMOD_SHIFT) ? keys::extended(backTab) : keys::tab;
    default:
        break;
    }
    if (const auto scanCode = scanCodeFor(key.sym)) return keys::extended(*scanCode);
    return std::nullopt;
}

HostKey hostKeyFor(const SDL_Keysym& key) {
    const bool alt = key.mod & KMOD_ALT;
    const bool control = key.mod & KMOD_CTRL;
    // The Alt pairs are tested before the Ctrl check; after it, Alt+Enter without Ctrl would
    // already have returned None.
    if (alt && (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER)) return HostKey::ToggleFullScreen;
    if (alt && key.sym == SDLK_PAUSE) return HostKey::TogglePause;
    if (!control) return HostKey::None;
    switch (key.sym) {
    case SDLK_F5:
        return HostKey::ScreenShot;
    case SDLK_F7:
        return HostKey::ToggleRecording;
    case SDLK_F9:
        return HostKey::EndProgram;
    case SDLK_F11:
        return HostKey::SlowDown;
    case SDLK_F12:
        return HostKey::SpeedUp;
    default:
        return HostKey::None;
    }
}

} // namespace drowsel
