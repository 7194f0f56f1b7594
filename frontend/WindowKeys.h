#pragma once

#include <SDL.h>

#include <optional>
#include <string>

namespace drowsel {

// The key string the program reads for a key that types no text: Enter, Escape, Backspace, Tab and
// the extended keys (a 0 byte and the PC scan code). nullopt for every other key.
std::optional<std::string> pcKeyFor(const SDL_Keysym& key);

// The host's own keys, which the program never sees, in the conventions of DOS emulators: Alt+Enter,
// Ctrl+F5 screenshot, Ctrl+F7 recording, Ctrl+F9 end, Ctrl+F11/F12 slower/faster, Alt+Pause.
enum class HostKey {
    None,
    ToggleFullScreen,
    ScreenShot,
    ToggleRecording,
    EndProgram,
    SlowDown,
    SpeedUp,
    TogglePause
};
HostKey hostKeyFor(const SDL_Keysym& key);

} // namespace drowsel
