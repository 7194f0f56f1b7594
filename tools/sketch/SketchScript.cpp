/*
 * Parses one line of BASIC and turns it into a call on the machine. runStatement splits off the
 * keyword and hands the rest to an ArgumentReader, which consumes it from left to right; points
 * and strings are read first, then the remaining comma-separated items as a list. Helpers turn
 * those items into numbers, modes and styles, and raise BadStatement when one does not fit. Each
 * branch finishes this checking before it calls the machine, so a line refused here has drawn
 * nothing.
 */
#include "tools/sketch/SketchScript.h"

#include "display/BasicMath.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace drowsel::sketch {
namespace {

// A carriage return counts as blank, so lines from a file with CRLF endings read the same as
// others.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string upperCase(std::string_view text) {
    std::string upper(text);
    // toupper is undefined for negative values other than EOF, hence the cast through unsigned
    // char.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// A number literal: decimal with an optional sign, fraction and exponent, or &H hexadecimal.
double numberFrom(std::string_view text) {
    text = trimmed(text);
    double value = 0;
    if (text.size() > 2 && text[0] == '&' && std::toupper(static_cast<unsigned char>(text[1])) == 'H') {
        unsigned long hex = 0;
        const auto [end, error] = std::from_chars(text.data() + 2, text.data() + text.size(), hex, 16);
        // The whole text must be used up, so &HFFFF gives 65535 while &H10000 and &H12G are
        // refused.
        if (error == std::errc{} && end == text.data() + text.size() && hex <= 0xFFFF)
            return static_cast<double>(hex);
        throw BadStatement("not a hexadecimal number of 16 bits: " + std::string(text));
    }
    const bool negative = !text.empty() && text.front() == '-';
    // from_chars does not accept a leading plus, so it has to be removed beforehand.
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at the first character it cannot use, as in 12x, and it also
    // accepts inf and nan. The end and isfinite checks turn all of these into errors.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value))
        throw BadStatement("not a number: " + std::string(text));
    return negative ? -value : value;
}

int integerFrom(std::string_view text) {
    const double value = numberFrom(text);
    // Converting a double that does not fit into an int is undefined, so the range is checked
    // first. Fractions are rounded, not refused.
    if (std::abs(value) > std::numeric_limits<int>::max())
        throw BadStatement("number out of range: " + std::string(text));
    return static_cast<int>(roundHalfEven(value));
}

struct Point {
    double x;
    double y;
};

// Reads a statement's arguments from left to right.
class ArgumentReader {
public:
    // Keeps only a view, so the line's characters must outlive the reader.
    explicit ArgumentReader(std::string_view text) : text_(text) {}

    bool atEnd() {
        skipBlanks();
        return text_.empty();
    }
    // Consumes c if it comes next. Otherwise only blanks are skipped, so the caller can go on to
    // try another form.
    bool take(char c) {
        skipBlanks();
        if (text_.empty() || text_.front() != c) return false;
        text_.remove_prefix(1);
        return true;
    }
    void expect(char c) {
        if (!take(c)) throw BadStatement(std::string("expected '") + c + "'");
    }
    // "(x,y)"
    Point point() {
        expect('(');
        const std::size_t close = text_.find(')');
        if (close == std::string_view::npos) throw BadStatement("expected ')'");
        const std::string_view inside = text_.substr(0, close);
        const std::size_t comma = inside.find(',');
        if (comma == std::string_view::npos) throw BadStatement("expected x,y");
        text_.remove_prefix(close + 1);
        // Only the first comma splits the pair, so in (1,2,3) the second part is "2,3", which
        // numberFrom refuses.
        return Point{numberFrom(inside.substr(0, comma)), numberFrom(inside.substr(comma + 1))};
    }
    // A string in double quotes.
    std::string quoted() {
        expect('"');
        const std::size_t close = text_.find('"');
        if (close == std::string_view::npos) throw BadStatement("string without its closing '\"'");
        std::string text(text_.substr(0, close));
        text_.remove_prefix(close + 1);
        return text;
    }
    // What is left: a list of comma-separated items, each possibly empty. `leadingComma` says whether
    // the list starts with a comma after what was read before it.
    std::vector<std::optional<std::string>> optionalItems(bool leadingComma = true) {
        // An omitted argument keeps its place as an empty item. After the points of LINE
        // (0,0)-(9,9),,BF the leading comma is taken and ",BF" remains, giving an empty item and
        // then BF. A trailing comma adds one more empty item.
        std::vector<std::optional<std::string>> items;
        if (atEnd()) return items;
        if (leadingComma) expect(',');
        std::string_view rest = text_;
        // The list takes the whole rest of the line, so no expectEnd is needed after it.
        text_ = {};
        while (true) {
            const std::size_t comma = rest.find(',');
            const std::string_view item = trimmed(rest.substr(0, comma));
            items.push_back(item.empty() ? std::nullopt : std::optional<std::string>(item));
            if (comma == std::string_view::npos) return items;
            rest.remove_prefix(comma + 1);
        }
    }
    // Everything to the end of the line must have been read.
    void expectEnd() {
        if (!atEnd()) throw BadStatement("unexpected '" + std::string(text_) + "'");
    }

private:
    void skipBlanks() {
        while (!text_.empty() && isBlank(text_.front())) text_.remove_prefix(1);
    }
    std::string_view text_;
};

using Items = std::vector<std::optional<std::string>>;

// Empty items count too, so "SCREEN 12," has two items and is refused.
void allowAtMost(const Items& items, std::size_t count) {
    if (items.size() > count) throw BadStatement("too many arguments");
}

// An item past the end of the list and one left empty between commas both come back as nullopt;
// text that is present but not a number throws.
std::optional<int> integerItem(const Items& items, std::size_t index) {
    if (index >= items.size() || !items[index]) return std::nullopt;
    return integerFrom(*items[index]);
}

int requiredInteger(const Items& items, std::size_t index) {
    const auto value = integerItem(items, index);
    if (!value) throw BadStatement("missing argument");
    return *value;
}

ScreenMode screenMode(int number) {
    // The number is compared with the known modes instead of being cast, so an unlisted value
    // never reaches the machine.
    for (const ScreenMode mode :
         {ScreenMode::Text, ScreenMode::Mode8, ScreenMode::Mode9, ScreenMode::Mode12, ScreenMode::Mode13})
        if (static_cast<int>(mode) == number) return mode;
    throw BadStatement("no screen mode " + std::to_string(number));
}

BoxStyle boxStyle(const std::optional<std::string>& item) {
    if (!item) return BoxStyle::Line;
    const std::string upper = upperCase(*item);
    if (upper == "B") return BoxStyle::Box;
    if (upper == "BF") return BoxStyle::FilledBox;
    throw BadStatement("expected B or BF, not " + *item);
}

std::uint16_t styleMask(const Items& items, std::size_t index) {
    if (index >= items.size() || !items[index]) return 0xFFFF;
    const int value = integerFrom(*items[index]);
    // Both signed and unsigned spellings of 16 bits are allowed: -1 and &HFFFF give the same mask,
    // and -32768 gives 0x8000.
    if (value < -32768 || value > 0xFFFF) throw BadStatement("style out of 16 bits: " + *items[index]);
    return static_cast<std::uint16_t>(value);
}

void runLine(Machine& machine, ArgumentReader& arguments) {
    std::optional<Point> from;
    // LINE has two forms: (x,y)-(x,y), and -(x,y), which starts from the machine's last point.
    if (!arguments.take('-')) {
        from = arguments.point();
        arguments.expect('-');
    }
    const Point to = arguments.point();
    const Items items = arguments.optionalItems();
    allowAtMost(items, 3);
    const auto colour = integerItem(items, 0);
    const BoxStyle style = items.size() > 1 ? boxStyle(items[1]) : BoxStyle::Line;
    const std::uint16_t mask = styleMask(items, 2);
    if (from) {
        machine.line(from->x, from->y, to.x, to.y, colour, style, mask);
    } else {
        machine.lineFromLastPoint(to.x, to.y, colour, style, mask);
    }
}

void runCircle(Machine& machine, ArgumentReader& arguments) {
    const Point centre = arguments.point();
    arguments.expect(',');
    // The comma before the radius has been read already, so the list starts directly with an item.
    const Items items = arguments.optionalItems(false);
    allowAtMost(items, 5);
    if (items.empty() || !items[0]) throw BadStatement("missing radius");
    // Items 2 and 3 are the arc's start and end. They may be present but empty, so that the aspect
    // after them can be given: CIRCLE (100,100),50,4,,,0.5.
    if ((items.size() > 2 && items[2]) || (items.size() > 3 && items[3]))
        throw BadStatement("arcs are not drawn");
    const std::optional<double> aspect =
        items.size() > 4 && items[4] ? std::optional<double>(numberFrom(*items[4])) : std::nullopt;
    machine.circle(centre.x, centre.y, numberFrom(*items[0]), integerItem(items, 1), aspect);
}

void runPrint(Machine& machine, ArgumentReader& arguments) {
    // PRINT alone prints an empty text and ends the line.
    const std::string text = arguments.atEnd() ? std::string() : arguments.quoted();
    const LineEnd end = arguments.take(';') ? LineEnd::StayOnLine : LineEnd::NewLine;
    arguments.expectEnd();
    machine.print(text, end);
}

bool isComment(std::string_view line) {
    if (line.empty() || line.front() == '\'') return true;
    // The word must end after REM, so REMARK is not taken for a comment. The length test comes
    // first to keep line[3] within the line.
    return upperCase(line.substr(0, 3)) == "REM" && (line.size() == 3 || isBlank(line[3]));
}

} // namespace

void runStatement(Machine& machine, std::string_view line) {
    line = trimmed(line);
    if (isComment(line)) return;
    std::size_t keywordEnd = 0;
    // The keyword ends at the first non-letter, so LINE(0,0)-(9,9) needs no blank.
    while (keywordEnd < line.size() && std::isalpha(static_cast<unsigned char>(line[keywordEnd])))
        ++keywordEnd;
    const std::string keyword = upperCase(line.substr(0, keywordEnd));
    ArgumentReader arguments(line.substr(keywordEnd));

    if (keyword == "SCREEN") {
        const Items items = arguments.optionalItems(false);
        allowAtMost(items, 1);
        machine.selectMode(screenMode(requiredInteger(items, 0)));
    } else if (keyword == "CLS") {
        arguments.expectEnd();
        machine.clearScreen();
    } else if (keyword == "COLOR") {
        const Items items = arguments.optionalItems(false);
        allowAtMost(items, 2);
        machine.setTextColour(requiredInteger(items, 0), integerItem(items, 1));
    } else if (keyword == "PSET") {
        const Point at = arguments.point();
        const Items items = arguments.optionalItems();
        allowAtMost(items, 1);
        machine.point(at.x, at.y, integerItem(items, 0));
    } else if (keyword == "LINE") {
        runLine(machine, arguments);
    } else if (keyword == "CIRCLE") {
        runCircle(machine, arguments);
    } else if (keyword == "PAINT") {
        const Point at = arguments.point();
        const Items items = arguments.optionalItems();
        allowAtMost(items, 2);
        machine.paint(at.x, at.y, integerItem(items, 0), integerItem(items, 1));
    } else if (keyword == "DRAW") {
        const std::string commands = arguments.quoted();
        arguments.expectEnd();
        machine.draw(commands);
    } else if (keyword == "LOCATE") {
        const Items items = arguments.optionalItems(false);
        allowAtMost(items, 2);
        machine.locate(requiredInteger(items, 0), requiredInteger(items, 1));
    } else if (keyword == "PRINT") {
        runPrint(machine, arguments);
    } else if (keyword == "PALETTE") {
        const Items items = arguments.optionalItems(false);
        allowAtMost(items, 2);
        machine.setPaletteEntry(requiredInteger(items, 0), requiredInteger(items, 1));
    } else {
        // A line that starts with a non-letter has an empty keyword, so at least its first
        // character is quoted in the message.
        throw BadStatement("unknown statement '" +
                           std::string(line.substr(0, std::max<std::size_t>(keywordEnd, 1))) + "'");
    }
}

} // namespace drowsel::sketch
