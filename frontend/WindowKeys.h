#pragma once

#include <SDL.h>

#include <optional>
#include <string>

namespace drowsel {

// The key string the program reads for a key that types no text: Enter, Escape, Backspace, Tab and
// the extended keys (a 0 byte and the PC scan code). nullopt for every other key.
std::optional<std::string> pcKeyFor(const SDL_Keysym& key);

// The host's own keys, which the program never sees.
enum class HostKey { None, ToggleFullScreen, ScreenShot, EndProgram };
HostKey hostKeyFor(const SDL_Keysym& key);

} // namespace drowsel
