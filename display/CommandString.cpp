// BASIC's DRAW: a string of pen commands run from the last point.
#include "display/Machine.h"
#include "display/PixelGeometry.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace drowsel {
namespace {

// Where BASIC would stop with "Illegal function call": the rest of the string is not run.
struct MalformedCommand {};

// Counts beyond this are refused so that no arithmetic on them can overflow; anything the screen
// can show is far below it.
constexpr long largestNumber = 2'147'483'647;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Reads a command string left to right. Numbers may have blanks before and between their digits
// ("U 1 0" is U10), and an '=' before them, as programs insert numbers as text ("TA=45;").
class CommandReader {
public:
    explicit CommandReader(std::string_view text) : text_(text) {}

    // The next command letter in upper case, past blanks and ';'; nothing at the end of the string.
    std::optional<char> nextLetter() {
        while (position_ < text_.size() && (isBlank(text_[position_]) || text_[position_] == ';'))
            ++position_;
        if (position_ == text_.size()) return std::nullopt;
        return static_cast<char>(std::toupper(static_cast<unsigned char>(text_[position_++])));
    }

    // Takes `letter` (either case) when it comes next, with nothing between.
    bool takeLetter(char letter) {
        if (position_ < text_.size() &&
            std::toupper(static_cast<unsigned char>(text_[position_])) == letter) {
            ++position_;
            return true;
        }
        return false;
    }

    // Takes `c` when it is the next character after blanks.
    bool takeAfterBlanks(char c) {
        skipBlanks();
        if (position_ < text_.size() && text_[position_] == c) {
            ++position_;
            return true;
        }
        return false;
    }

    // Whether the next character after blanks is a sign.
    bool signFollows() {
        skipBlanks();
        return position_ < text_.size() && (text_[position_] == '+' || text_[position_] == '-');
    }

    // A whole number with an optional '=' and sign; nothing (and nothing read) when no number follows.
    std::optional<long> optionalNumber() {
        const std::size_t start = position_;
        const bool hasEquals = takeAfterBlanks('=');
        const bool negative = takeAfterBlanks('-');
        const bool hasSign = negative || takeAfterBlanks('+');
        long value = 0;
        bool hasDigits = false;
        for (; position_ < text_.size(); ++position_) {
            const char c = text_[position_];
            if (isBlank(c)) continue;
            if (!std::isdigit(static_cast<unsigned char>(c))) break;
            value = value * 10 + (c - '0');
            if (value > largestNumber) throw MalformedCommand{};
            hasDigits = true;
        }
        if (hasDigits) return negative ? -value : value;
        if (hasEquals || hasSign) throw MalformedCommand{};
        position_ = start;
        return std::nullopt;
    }

    long requiredNumber() {
        const auto number = optionalNumber();
        if (!number) throw MalformedCommand{};
        return *number;
    }

private:
    void skipBlanks() {
        while (position_ < text_.size() && isBlank(text_[position_])) ++position_;
    }

    std::string_view text_;
    std::size_t position_ = 0;
};

struct Vector {
    double x;
    double y;
};

// The unit move of U, D, L, R, E, F, G, H (y grows downwards); nothing for other letters.
std::optional<Vector> unitMove(char letter) {
    switch (letter) {
    case 'U':
        return Vector{0, -1};
    case 'D':
        return Vector{0, 1};
    case 'L':
        return Vector{-1, 0};
    case 'R':
        return Vector{1, 0};
    case 'E':
        return Vector{1, -1};
    case 'F':
        return Vector{1, 1};
    case 'G':
        return Vector{-1, 1};
    case 'H':
        return Vector{-1, -1};
    default:
        return std::nullopt;
    }
}

// Cosine and sine of a turn, exact at quarter turns so that unturned moves stay whole pixels.
Vector cosineAndSine(double degrees) {
    const double quarterTurns = degrees / 90;
    if (quarterTurns == std::floor(quarterTurns)) {
        switch (((static_cast<int>(quarterTurns) % 4) + 4) % 4) {
        case 0:
            return {1, 0};
        case 1:
            return {0, 1};
        case 2:
            return {-1, 0};
        default:
            return {0, -1};
        }
    }
    const double radians = degrees * std::acos(-1.0) / 180;
    return {std::cos(radians), std::sin(radians)};
}

// A move turned counter-clockwise as it looks on the screen: a pixel is 1 / aspect as tall as it is
// wide, so horizontal parts grow and vertical parts shrink by that much when turned across.
Vector turned(Vector move, double degrees, double pixelAspect) {
    const Vector turn = cosineAndSine(degrees);
    return {move.x * turn.x + move.y * turn.y / pixelAspect, move.y * turn.x - move.x * turn.y * pixelAspect};
}

// The N and B prefixes, which hold until the next move uses them.
struct MovePrefixes {
    bool returnAfter = false; // N: draw, then put the pen back where the move started
    bool penUp = false;       // B: move without drawing
};

} // namespace

void Machine::draw(std::string_view commands) {
    if (!isGraphicsMode()) return;
    CommandReader reader(commands);
    MovePrefixes prefixes;
    const auto movePenTo = [&](Vector target) {
        Touched touched;
        if (!prefixes.penUp) {
            int styleBit = 0;
            touched = plotLine(canvas(), pixelCoordinate(graphics_.lastX), pixelCoordinate(graphics_.lastY),
                               pixelCoordinate(target.x), pixelCoordinate(target.y),
                               clampColour(graphics_.currentColour), 0xFFFF, styleBit);
        }
        if (!prefixes.returnAfter) {
            graphics_.lastX = target.x;
            graphics_.lastY = target.y;
        }
        prefixes = MovePrefixes{};
        finishDrawing(touched, timing_.commandStringMove, linePixelCost());
    };
    const auto movePenBy = [&](Vector move) {
        const Vector step = turned(move, graphics_.drawAngleDegrees, pixelAspect());
        movePenTo(Vector{graphics_.lastX + step.x, graphics_.lastY + step.y});
    };

    try {
        while (const auto letter = reader.nextLetter()) {
            if (const auto unit = unitMove(*letter)) {
                const double count = static_cast<double>(reader.optionalNumber().value_or(1));
                movePenBy(Vector{unit->x * count, unit->y * count});
                continue;
            }
            switch (*letter) {
            case 'M': {
                // A sign before x makes the move relative (and turned); otherwise x, y is a point.
                const bool relative = reader.signFollows();
                const auto x = static_cast<double>(reader.requiredNumber());
                if (!reader.takeAfterBlanks(',')) throw MalformedCommand{};
                const auto y = static_cast<double>(reader.requiredNumber());
                if (relative) {
                    movePenBy(Vector{x, y});
                } else {
                    movePenTo(Vector{x, y});
                }
                break;
            }
            case 'N':
                prefixes.returnAfter = true;
                break;
            case 'B':
                prefixes.penUp = true;
                break;
            case 'C':
                graphics_.currentColour = static_cast<int>(reader.requiredNumber());
                break;
            case 'A': {
                const long quarterTurns = reader.requiredNumber();
                if (quarterTurns < 0 || quarterTurns > 3) throw MalformedCommand{};
                graphics_.drawAngleDegrees = 90.0 * static_cast<double>(quarterTurns);
                break;
            }
            case 'T': {
                if (!reader.takeLetter('A')) throw MalformedCommand{};
                const long degrees = reader.requiredNumber();
                if (std::abs(degrees) > 360) throw MalformedCommand{};
                graphics_.drawAngleDegrees = static_cast<double>(degrees);
                break;
            }
            default:
                throw MalformedCommand{};
            }
        }
    } catch (const MalformedCommand&) {
        // What ran before the fault stays drawn; BASIC would have stopped the program here.
    }
}

} // namespace drowsel
