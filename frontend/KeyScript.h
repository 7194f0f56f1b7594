#pragma once

#include "display/FrontEnd.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace drowsel {

// One key of a script and the virtual time at which it is typed.
struct ScriptedKey {
    Nanoseconds at = 0;
    std::string key; // as the keyboard buffer holds it (see Keyboard.h)
};

struct KeyScriptError {
    std::string message; // names the bad item
};

// Parses a --keys script: items "SECONDS:KEYS" separated by blanks. KEYS are literal characters
// (UTF-8, typed as their CP437 bytes) and {name} or {name*N}; "{{" is a literal "{". The keys of one
// item are typed 40 ms apart. The result is in the order of typing.
std::variant<std::vector<ScriptedKey>, KeyScriptError> parseKeyScript(std::string_view script);

} // namespace drowsel
