#include "display/BasicStrings.h"
#include "display/Machine.h"

#include <algorithm>

namespace drowsel {
namespace {

// BASIC's line buffer: keys beyond it are not taken.
constexpr std::size_t longestLine = 255;
constexpr unsigned char maskCharacter = '*';

// Shows the cursor while the program waits for a line, and hides it however the wait ends.
class CursorShown {
public:
    explicit CursorShown(bool& visible) : visible_(visible), before_(visible) { visible_ = true; }
    ~CursorShown() { visible_ = before_; }
    CursorShown(const CursorShown&) = delete;
    CursorShown& operator=(const CursorShown&) = delete;

private:
    bool& visible_;
    bool before_;
};

// A key that types itself: one character, not a control code (extended keys are two).
bool isTypedCharacter(std::string_view key) {
    return key.size() == 1 && static_cast<unsigned char>(key.front()) >= ' ';
}

// A typed line as a whole number in -32768..32767: an optional sign and digits (leading zeros
// allowed) between blanks; a blank line is 0. Anything else, or a number out of range, is nullopt.
std::optional<std::int16_t> wholeNumberOf(std::string_view line) {
    std::string_view digits = withoutSurroundingBlanks(line);
    if (digits.empty()) return 0;
    const bool negative = digits.front() == '-';
    if (negative || digits.front() == '+') digits.remove_prefix(1);
    if (digits.empty()) return std::nullopt;
    const long limit = negative ? 32768 : 32767;
    long magnitude = 0;
    for (const char digit : digits) {
        if (digit < '0' || digit > '9') return std::nullopt;
        magnitude = magnitude * 10 + (digit - '0');
        if (magnitude > limit) return std::nullopt;
    }
    return static_cast<std::int16_t>(negative ? -magnitude : magnitude);
}

} // namespace

std::int16_t Machine::inputInteger(std::string_view prompt) {
    for (;;) {
        if (const auto value = wholeNumberOf(inputText(prompt))) return *value;
        print("Redo from start");
    }
}

std::string Machine::inputText(std::string_view prompt) {
    print(std::string(prompt) + "? ", LineEnd::StayOnLine);
    return readLine(Echo::Plain);
}

std::string Machine::lineInput(std::string_view prompt, Echo echo) {
    print(prompt, LineEnd::StayOnLine);
    return readLine(echo);
}

// Reads keys until Enter, echoing at the cursor; the cursor ends on the next row. Every wait for a
// key is a poll, so virtual time goes on and the front-end can end the program meanwhile.
std::string Machine::readLine(Echo echo) {
    const CursorShown cursor(text_.cursorVisible);
    std::string typed;
    for (std::string key = pollKey(); key != keys::enter; key = pollKey()) {
        if (key == keys::backspace && !typed.empty()) {
            eraseEcho(1);
            typed.pop_back();
        } else if (key == keys::escape) {
            eraseEcho(typed.size());
            typed.clear();
        } else if (isTypedCharacter(key) && typed.size() < longestLine) {
            typed += key;
            putCharacter(echo == Echo::Masked ? maskCharacter : static_cast<unsigned char>(key.front()));
        }
    }
    newLine();
    return typed;
}

void Machine::eraseEcho(std::size_t count) {
    for (std::size_t erased = 0; erased < count; ++erased) {
        if (text_.cursorHeld) {
            text_.cursorHeld = false;
        } else if (text_.cursorColumn > 1) {
            --text_.cursorColumn;
        } else {
            // The character ended the row above: a typed line is far shorter than the screen, so
            // that row is still on it.
            text_.cursorRow = std::max(1, text_.cursorRow - 1);
            text_.cursorColumn = text_.columns;
        }
        drawCharacter(text_.cursorRow, text_.cursorColumn, ' ');
    }
}

} // namespace drowsel
