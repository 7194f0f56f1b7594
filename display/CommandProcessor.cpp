/*
 * Carries out one typed command line. runCommand trims it and puts it in upper case, then picks
 * the clock prompt, the built-in help viewer or a program file started in DOSBox; whatever fits
 * none of these gets an error message. The built-in parts show text and read keys through Machine,
 * and the help viewer cuts its text to the grid in use when it opens. Control returns to the
 * caller only when the chosen part is over, which includes waiting for DOSBox to end.
 */
#include "display/CommandProcessor.h"

#include "display/BasicStrings.h"
#include "display/Machine.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace drowsel {
namespace {

constexpr double secondsPerDay = 86400;
constexpr double badCommandSeconds = 2;
constexpr std::string_view helpFileName = "README31.TXT";
constexpr int tabWidth = 8;

void waitForKey(Machine& machine) {
    // An empty string from pollKey means that no key has come yet, so the condition does all the
    // work.
    while (machine.pollKey().empty()) {
    }
}

// Waits on the machine's own clock, which may pass midnight meanwhile.
void waitForKeyOrSeconds(Machine& machine, double seconds) {
    const double start = machine.secondsSinceMidnight();
    const auto elapsed = [&] {
        const double since = machine.secondsSinceMidnight() - start;
        // From 86399 to 1 the difference is -86398; adding a day gives the true 2 seconds.
        return since < 0 ? since + secondsPerDay : since;
    };
    while (machine.pollKey().empty() && elapsed() < seconds) {
    }
}

// ---- TIME ------------------------------------------------------------------------------------

struct TimeOfDay {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
};

// One or two digits, at most `highest`.
std::optional<int> timePart(std::string_view digits, int highest) {
    // The limit of two digits also keeps the value below 100, so the sum cannot overflow. An empty
    // part, as in "9:", is refused.
    if (digits.empty() || digits.size() > 2) return std::nullopt;
    int value = 0;
    for (const char digit : digits) {
        // isdigit is undefined for negative values, which a plain char above 127 may have.
        if (!std::isdigit(static_cast<unsigned char>(digit))) return std::nullopt;
        value = value * 10 + (digit - '0');
    }
    if (value > highest) return std::nullopt;
    return value;
}

// "H", "H:M", "H:M:S" or "H:M:S.hh" on the 24-hour clock, as DOS takes it; what is left out is 0.
// The clock keeps whole seconds, so hundredths are checked but dropped.
std::optional<TimeOfDay> timeOfDayFrom(std::string_view text) {
    if (const auto point = text.find('.'); point != std::string_view::npos) {
        const std::string_view beforePoint = text.substr(0, point);
        // Hundredths may only follow seconds, so exactly two colons must come before the point:
        // "12:30:05.5" passes as 12:30:05, "12:30.5" is refused.
        if (std::ranges::count(beforePoint, ':') != 2 || !timePart(text.substr(point + 1), 99))
            return std::nullopt;
        text = beforePoint;
    }
    std::array<int, 3> parts{};
    const std::array<int, 3> highest{23, 59, 59};
    // Each round takes the text up to the next colon. For "9:5" the second round finds no colon
    // and returns 9, 5 and the 0 that the third part started with.
    for (std::size_t part = 0; part < parts.size(); ++part) {
        const auto colon = text.find(':');
        const auto value = timePart(text.substr(0, colon), highest[part]);
        if (!value) return std::nullopt;
        parts[part] = *value;
        if (colon == std::string_view::npos) return TimeOfDay{parts[0], parts[1], parts[2]};
        text.remove_prefix(colon + 1);
    }
    return std::nullopt; // a fourth part
}

std::string currentTimeText(Machine& machine) {
    // Works in whole hundredths: 45296.5 seconds are 4529650, printed as 12:34:56.50. The
    // remainder by 24 would show a full 86400 seconds as hour 00.
    const auto hundredths = static_cast<long>(std::floor(machine.secondsSinceMidnight() * 100));
    char text[16];
    std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld.%02ld", hundredths / 360000 % 24,
                  hundredths / 6000 % 60, hundredths / 100 % 60, hundredths % 100);
    return text;
}

// Sets the machine's clock only: the host's would need root and would change the whole system.
void runTime(Machine& machine) {
    machine.print("Current time is " + currentTimeText(machine));
    for (;;) {
        const std::string typed = machine.lineInput("Enter new time: ");
        // A view into `typed`, which therefore has to live until the parsing is done.
        const std::string_view wanted = withoutSurroundingBlanks(typed);
        // A blank entry leaves the clock as it is; an invalid one asks again.
        if (wanted.empty()) return;
        if (const auto time = timeOfDayFrom(wanted)) {
            machine.setTimeOfDay(time->hours, time->minutes, time->seconds);
            return;
        }
        machine.print("Invalid time");
    }
}

// ---- README31.COM ------------------------------------------------------------------------------

// The file's lines as screen rows: carriage returns dropped, tabs expanded, long lines split.
std::vector<std::string> screenRowsOf(const Bytes& text, std::size_t columns) {
    // Starting with one row keeps rows.back() valid from the first byte on; an empty file yields a
    // single blank row.
    std::vector<std::string> rows(1);
    for (const std::uint8_t byte : text) {
        if (byte == '\n') {
            rows.emplace_back();
            continue;
        }
        if (byte == '\r') continue;
        // A full row is split only when another character arrives, so a line of exactly the
        // screen's width leaves no blank row after it.
        if (rows.back().size() == columns) rows.emplace_back();
        if (byte == '\t') {
            // Fills up to the next multiple of 8: a row of 5 characters gets 3 blanks, one of 8
            // gets 8. The line below cuts what would pass the right edge.
            rows.back().append(tabWidth - rows.back().size() % tabWidth, ' ');
            rows.back().resize(std::min(rows.back().size(), columns));
        } else {
            rows.back() += static_cast<char>(byte);
        }
    }
    if (rows.size() > 1 && rows.back().empty()) rows.pop_back(); // the file's last line ending
    return rows;
}

// Cuts as well as pads, so a status line too long for the screen loses its end.
std::string padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

// Every row is written at full width, with blanks past the end of the text, so the previous page
// is covered without clearing the screen. The bottom row is kept for the status line.
void showHelpPage(Machine& machine, const std::vector<std::string>& rows, std::size_t top) {
    const auto columns = static_cast<std::size_t>(machine.textColumns());
    const auto pageRows = static_cast<std::size_t>(machine.textRows() - 1);
    machine.setTextColour(7, 0);
    for (std::size_t row = 0; row < pageRows; ++row) {
        machine.locate(static_cast<int>(row) + 1, 1);
        const std::size_t line = top + row;
        machine.print(padded(line < rows.size() ? rows[line] : std::string(), columns), LineEnd::StayOnLine);
    }
    // `top` counts from 0 and the status from 1: with 42 page rows, 100 rows and top 58 it reads
    // 59-100 of 100.
    const std::size_t last = std::min(top + pageRows, rows.size());
    const std::string status = " " + std::string(helpFileName) + "   lines " + std::to_string(top + 1) + "-" +
                               std::to_string(last) + " of " + std::to_string(rows.size()) +
                               "   \x18 \x19 PgUp PgDn Home End: scroll   Esc: leave";
    machine.setTextColour(0, 7);
    machine.locate(machine.textRows(), 1);
    machine.print(padded(status, columns), LineEnd::StayOnLine);
    machine.setTextColour(7, 0);
}

// The first row shown after a scrolling key; other keys leave it.
long scrolledTop(const std::string& key, long top, long lastTop, long pageRows) {
    if (key == keys::extended(keys::up)) top -= 1;
    if (key == keys::extended(keys::down)) top += 1;
    if (key == keys::extended(keys::pageUp)) top -= pageRows;
    if (key == keys::extended(keys::pageDown)) top += pageRows;
    if (key == keys::extended(keys::home)) top = 0;
    if (key == keys::extended(keys::end)) top = lastTop;
    // The steps above may overshoot, and this brings them back: with lastTop 58, PgDn over 42 rows
    // from 42 gives 84 and ends at 58. lastTop must not be negative, as clamp needs ordered
    // limits.
    return std::clamp(top, 0L, lastTop);
}

void runHelpViewer(Machine& machine) {
    const auto text = machine.disk().read(helpFileName);
    if (!text) {
        machine.print("The help file " + std::string(helpFileName) + " is not in the program's directory.");
        machine.print("Press any key to return.");
        waitForKey(machine);
        return;
    }
    // Split once for the whole visit, so the text grid must not change while the viewer is open.
    const auto rows = screenRowsOf(*text, static_cast<std::size_t>(machine.textColumns()));
    const long pageRows = machine.textRows() - 1;
    // 0 when the whole text fits on one page, which turns scrolling off.
    const long lastTop = std::max(0L, static_cast<long>(rows.size()) - pageRows);
    long top = 0;
    for (;;) {
        showHelpPage(machine, rows, static_cast<std::size_t>(top));
        std::string key;
        while (key.empty()) key = machine.pollKey();
        if (key == keys::escape) return;
        top = scrolledTop(key, top, lastTop, pageRows);
    }
}

// ---- Outside programs ---------------------------------------------------------------------------

bool isProgramFileName(std::string_view name) {
    if (name.find_first_of("/\\") != std::string_view::npos) return false;
    return name.ends_with(".EXE") || name.ends_with(".COM");
}

// Runs DOSBox on the program with an argument vector, so no shell ever reads the path. False when
// DOSBox could not be started (not on the PATH).
bool runInDosBox(const std::filesystem::path& program) {
    std::error_code error;
    const auto absolute = std::filesystem::absolute(program, error);
    std::string dosbox = "dosbox";
    // The error_code form of absolute() does not throw; if it fails, the path is used as given.
    std::string programPath = (error ? program : absolute).string();
    std::string exitWhenDone = "-exit";
    // posix_spawnp wants writable char pointers and a null at the end of the list. They point into
    // the three strings above, which must outlive the call.
    std::array<char*, 4> arguments{dosbox.data(), programPath.data(), exitWhenDone.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, dosbox.c_str(), nullptr, nullptr, arguments.data(), environ) != 0) return false;
    int status = 0;
    // Blocks until DOSBox ends, and starts over when a signal interrupts the wait, so that the
    // child is collected. Its exit status is not looked at: once started, the run counts as done.
    while (waitpid(child, &status, 0) == -1 && errno == EINTR) {
    }
    return true;
}

} // namespace

void runCommand(Machine& machine, std::string_view command) {
    const std::string name = upperCased(withoutSurroundingBlanks(command));
    if (name == "TIME") {
        runTime(machine);
    } else if (name == "README31.COM") {
        // The conditions below run from left to right: DOSBox is started only for an acceptable
        // name whose file exists. If any of them fails, the same error message appears.
        runHelpViewer(machine);
    } else if (!(isProgramFileName(name) && machine.disk().exists(name) &&
                 runInDosBox(machine.disk().pathOf(name)))) {
        machine.print("Bad command or file name");
        // Keeps the message up for two seconds, or less if a key is pressed.
        waitForKeyOrSeconds(machine, badCommandSeconds);
    }
}

} // namespace drowsel
