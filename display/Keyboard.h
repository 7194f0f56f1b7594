#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace drowsel {

// The BIOS type-ahead buffer: keys waiting for the program, each a one-character string or, for an
// extended key, a 0 byte followed by the PC scan code.
class Keyboard {
public:
    // The PC's buffer is 16 words with one always free, so it holds 15 keystrokes.
    static constexpr std::size_t capacity = 15;

    // Adds a key at the end; a key that does not fit is dropped, as on the PC. Returns false then.
    bool press(std::string_view key);
    // Removes and returns the oldest key, or an empty string when none is waiting.
    std::string take();
    bool empty() const { return keys_.empty(); }
    std::size_t size() const { return keys_.size(); }
    void clear() { keys_.clear(); }

private:
    std::deque<std::string> keys_;
};

// Extended keys as the keyboard delivers them.
namespace keys {
inline std::string extended(unsigned char scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }
inline const std::string enter = "\r";
inline const std::string escape = "\x1b";
inline const std::string backspace = "\b";
inline const std::string tab = "\t";
inline const std::string space = " ";
constexpr unsigned char up = 72, down = 80, left = 75, right = 77, home = 71, end = 79, pageUp = 73,
                        pageDown = 81, insert = 82, del = 83, f1 = 59, f10 = 68, f11 = 133, f12 = 134;
} // namespace keys

} // namespace drowsel
