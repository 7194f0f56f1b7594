/*
 * Turns the program's arguments into a CommandLine, or into the message for the first problem met.
 * Each word is tried as a flag, then as -root, then as an entry in a table of value parsers, which
 * get the following word and store their result in the shared options. A value parser returns
 * nothing on success and a message on failure. Rules that join several options are checked once
 * all words are read. The window id from the environment is applied in a separate step, which
 * needs the finished options because it looks at the saver and window chosen there.
 */
#include "frontend/CommandLine.h"

#include "frontend/NumberText.h"
#include "savers/SaverTable.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <functional>
#include <map>

namespace drowsel {
namespace {

// The messages in parseSpeed and parseScale and the usage text spell these limits out, so they
// have to change together.
constexpr double maximumSpeed = 1000;
constexpr int maximumScale = 8;

using Problem = std::optional<std::string>;

Problem parseStartTime(std::string_view text, CommandLine& options) {
    const Problem bad =
        "--start-time wants HH:MM:SS (00:00:00 to 23:59:59), not \"" + std::string{text} + "\"";
    // The fixed length and colon positions are settled first, so the three substr calls below stay
    // in range. "01:02:03" becomes 3600 + 120 + 3 = 3723 seconds.
    if (text.size() != 8 || text[2] != ':' || text[5] != ':') return bad;
    const auto hours = parseWholeNumber(text.substr(0, 2), 0, 23);
    const auto minutes = parseWholeNumber(text.substr(3, 2), 0, 59);
    const auto seconds = parseWholeNumber(text.substr(6, 2), 0, 59);
    if (!hours || !minutes || !seconds) return bad;
    options.startSecondsSinceMidnight = *hours * 3600.0 + *minutes * 60.0 + *seconds;
    return std::nullopt;
}

Problem parseKeys(std::string_view text, CommandLine& options) {
    auto parsed = parseKeyScript(text);
    if (auto* error = std::get_if<KeyScriptError>(&parsed)) return error->message;
    // Assigned, not appended: a second --keys replaces the first script.
    options.keys = std::move(std::get<std::vector<ScriptedKey>>(parsed));
    return std::nullopt;
}

// Shared by --until, --shot and --record, so that all three accept the same range of seconds and
// convert it alike.
std::optional<Nanoseconds> scriptTime(std::string_view text) {
    const auto seconds = parseNumber(text, 0, maximumScriptSeconds);
    if (!seconds) return std::nullopt;
    return virtualTimeOf(*seconds);
}

Problem parseUntil(std::string_view text, CommandLine& options) {
    options.until = scriptTime(text);
    if (!options.until)
        return "--until wants a number of seconds from 0 to 86400, not \"" + std::string{text} + "\"";
    return std::nullopt;
}

Problem parseShot(std::string_view text, CommandLine& options) {
    const auto colon = text.find(':');
    // The first colon divides time from file, so "2.5:a:b.png" means second 2.5 and the file
    // "a:b.png". A missing colon leaves the time empty, which the next test rejects before it
    // looks at the position.
    const auto at = colon == std::string_view::npos ? std::nullopt : scriptTime(text.substr(0, colon));
    if (!at || colon + 1 == text.size())
        return "--shot wants SECONDS:FILE.png, not \"" + std::string{text} + "\"";
    const ScreenShot shot{*at, std::filesystem::path{text.substr(colon + 1)}};
    // The shots stay sorted by time, whatever their order on the command line. Searching for the
    // first later shot puts one with an equal time behind those already there.
    const auto later =
        std::upper_bound(options.shots.begin(), options.shots.end(), shot.at,
                         [](Nanoseconds at, const ScreenShot& other) { return at < other.at; });
    options.shots.insert(later, shot);
    return std::nullopt;
}

Problem parseRecord(std::string_view text, CommandLine& options) {
    const Problem bad =
        "--record wants FROM-TO:FILE.gif with FROM before TO, not \"" + std::string{text} + "\"";
    const auto colon = text.find(':');
    if (colon == std::string_view::npos || colon + 1 == text.size()) return bad;
    const auto span = text.substr(0, colon);
    // The dash is sought only in front of the colon, so the file name may contain dashes of its
    // own.
    const auto dash = span.find('-');
    if (dash == std::string_view::npos) return bad;
    const auto from = scriptTime(span.substr(0, dash));
    const auto to = scriptTime(span.substr(dash + 1));
    // The comparison is strict: a span such as 2-2 has no length and is refused.
    if (!from || !to || *from >= *to) return bad;
    options.recording = Recording{*from, *to, std::filesystem::path{text.substr(colon + 1)}};
    return std::nullopt;
}

Problem parseDirectory(std::string_view text, CommandLine& options) {
    std::error_code error;
    // With an error code passed in, a path that cannot be examined gives false instead of an
    // exception, and so ends in the same message.
    if (!std::filesystem::is_directory(std::filesystem::path{text}, error))
        return "--dir: \"" + std::string{text} + "\" is not an existing directory";
    options.directory = std::filesystem::path{text};
    options.directoryGiven = true;
    return std::nullopt;
}

Problem parseSpeed(std::string_view text, CommandLine& options) {
    const auto speed = parseNumber(text, 0, maximumSpeed);
    // The range given to parseNumber starts at 0, so zero itself has to be refused here.
    if (!speed || *speed <= 0)
        return "--speed wants a number above 0 and at most 1000, not \"" + std::string{text} + "\"";
    options.speed = *speed;
    return std::nullopt;
}

Problem parseScale(std::string_view text, CommandLine& options) {
    const auto scale = parseWholeNumber(text, 1, maximumScale);
    if (!scale) return "--scale wants a whole number from 1 to 8, not \"" + std::string{text} + "\"";
    options.scale = *scale;
    return std::nullopt;
}

Problem parseWav(std::string_view text, CommandLine& options) {
    if (text.empty()) return std::string{"--wav wants a file name"};
    options.wav = std::filesystem::path{text};
    return std::nullopt;
}

// Lists only the savers that have a run function, the same condition parseSaver applies, so the
// message offers no name that would be refused for lacking one.
std::string builtSaverNames() {
    std::string names;
    for (const auto& saver : saverTable())
        if (saver.run) names += (names.empty() ? "" : ", ") + saverCommandName(saver.name);
    return names;
}

// A single character is taken as a menu letter in either case; anything longer must equal the
// command name exactly, so "Spirals" does not match "spirals". The cast matters because toupper is
// undefined for negative char values.
const SaverEntry* saverNamed(std::string_view text) {
    if (text.size() == 1)
        return findSaver(static_cast<char>(std::toupper(static_cast<unsigned char>(text[0]))));
    for (const auto& saver : saverTable())
        if (saverCommandName(saver.name) == text) return &saver;
    return nullptr;
}

Problem parseSaver(std::string_view text, CommandLine& options) {
    const SaverEntry* saver = saverNamed(text);
    // A saver that is in the table but has no run function is treated like an unknown name.
    if (!saver || !saver->run)
        return "--saver: no saver \"" + std::string{text} + "\" in this build; there are " +
               builtSaverNames();
    options.saverLetter = saver->letter;
    return std::nullopt;
}

// An X window id as XScreenSaver writes it ("0x1a00007") or in decimal.
std::optional<unsigned long> parseWindowId(std::string_view text) {
    // from_chars does not accept a 0x prefix, so it is removed here and only selects the base.
    // "0x1a00007" and "27262983" give the same id.
    const bool hex = text.starts_with("0x") || text.starts_with("0X");
    if (hex) text.remove_prefix(2);
    unsigned long id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id, hex ? 16 : 10);
    // The whole text must be digits of the base. A bare "0x" is empty by now and fails, and so
    // does 0, which is no window in X.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || id == 0)
        return std::nullopt;
    return id;
}

Problem parseHostWindowId(std::string_view text, CommandLine& options) {
    const auto id = parseWindowId(text);
    if (!id) return "-window-id wants an X window id such as 0x1a00007, not \"" + std::string{text} + "\"";
    // Overwrites whatever is there, including the root window from an earlier -root.
    options.hostWindow = HostWindow{false, *id};
    return std::nullopt;
}

using ValueParser = std::function<Problem(std::string_view, CommandLine&)>;

// Built on the first call and kept. The keys are views of string literals, which live as long as
// the program; a key made from a temporary string would dangle.
const std::map<std::string_view, ValueParser>& optionsWithValues() {
    static const std::map<std::string_view, ValueParser> table = {
        {"--dir", parseDirectory},
        {"--start-time", parseStartTime},
        {"--keys", parseKeys},
        {"--until", parseUntil},
        {"--shot", parseShot},
        {"--record", parseRecord},
        {"--wav", parseWav},
        {"--speed", parseSpeed},
        {"--scale", parseScale},
        {"--saver", parseSaver},
        {"-window-id", parseHostWindowId},
    };
    return table;
}

// Gives the address of the flag inside the caller's options, or null when the name is not a flag,
// which sends parseCommandLine on to its other cases.
bool* flagOf(std::string_view name, CommandLine& options) {
    if (name == "--help" || name == "-h") return &options.help;
    if (name == "--version") return &options.version;
    if (name == "--headless") return &options.headless;
    if (name == "--text") return &options.text;
    if (name == "--fullscreen") return &options.fullscreen;
    return nullptr;
}

} // namespace

std::variant<CommandLine, CommandLineError> parseCommandLine(std::span<const std::string_view> arguments) {
    CommandLine options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view name = arguments[i];
        if (bool* flag = flagOf(name, options)) {
            *flag = true;
            continue;
        }
        if (name == "-root") {
            // Fills the host window only when none is set, so -window-id wins over -root in either
            // order.
            if (!options.hostWindow) options.hostWindow = HostWindow{true, 0};
            continue;
        }
        const auto parser = optionsWithValues().find(name);
        if (parser == optionsWithValues().end())
            return CommandLineError{"unknown option \"" + std::string{name} + "\""};
        if (i + 1 == arguments.size()) return CommandLineError{std::string{name} + " needs a value"};
        // The next word is taken as the value whatever it looks like: "--wav --text" names a file
        // "--text" and does not set that flag. Advancing i here keeps the loop from reading the
        // value as an option.
        if (auto problem = parser->second(arguments[++i], options)) return CommandLineError{*problem};
    }
    // Tested after the loop so that --saver may come before or after the window option.
    if (options.hostWindow && !options.saverLetter)
        return CommandLineError{"-root and -window-id draw one saver: they need --saver NAME"};
    return options;
}

// An empty result means there is no problem, not that a window was taken; the caller sees that in
// hostWindow. The variable is ignored without --saver, but with it the id is used even when -root
// was not given.
std::optional<std::string> takeXScreenSaverWindow(CommandLine& options, const char* environmentValue) {
    if (!environmentValue || !options.saverLetter) return std::nullopt;
    if (options.hostWindow && !options.hostWindow->root) return std::nullopt; // -window-id wins
    const auto id = parseWindowId(environmentValue);
    if (!id) return "XSCREENSAVER_WINDOW holds no X window id: \"" + std::string{environmentValue} + "\"";
    options.hostWindow = HostWindow{false, *id};
    return std::nullopt;
}

// Each blank becomes a dash and letters become lower case, so "Two Words" gives "two-words". Both
// the lookup and the list of names in the error message rely on it, which keeps them in step.
std::string saverCommandName(std::string_view menuName) {
    std::string name;
    for (char c : menuName)
        name += c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// DROWSEL_VERSION has to be a quoted string literal, since it is joined to its neighbours at
// compile time.
std::string versionText() { return "Drowsel 3.1 (drowsel " DROWSEL_VERSION ")\n"; }

// Written by hand, apart from the option table and flagOf: an option added there appears here only
// if it is typed in as well. Blanks and line breaks in the raw string are printed as they stand.
std::string usageText() {
    return R"(Usage: drowsel [OPTION]...
Drowsel 3.1: ten animated screen savers with menus and password protection.

  --headless              run without a window or sound, as fast as the host allows
  --dir DIR               the directory the program runs in (default: the working directory if
                          it holds DZ31.CFG, else the per-user directory ~/.local/share/drowsel)
  --saver NAME            run one saver alone, again whenever it ends, until told to stop; NAME
                          is its menu letter or its name in lower case with dashes ("spirals")
  -window-id ID           with --saver: draw into that X window (as XScreenSaver asks)
  -root                   with --saver: draw into the root window, or XSCREENSAVER_WINDOW's
  --start-time HH:MM:SS   the machine's time of day at start (default: the host's)
  --keys SCRIPT           keys to type: items SECONDS:KEYS separated by blanks; KEYS are
                          characters and {name} or {name*N} (enter esc space bs tab up down
                          left right home end pgup pgdn ins del f1 ... f12); "{{" types "{"
  --until SECONDS         stop at that virtual time (exit status 3)
  --shot SECONDS:FILE.png the screen at that virtual time as an indexed PNG (repeatable)
  --record FROM-TO:FILE.gif  an animated GIF of that span of virtual time
  --wav FILE.wav          the speaker's output as a WAV file
  --text                  at the end also print the text a graphics screen shows
  --speed X               run the whole machine X times as fast (default 1)
  --scale N               window size: N times 640x480 (default 2)
  --fullscreen            start the window in full screen
  --help                  show this text
  --version               show the version

Example: drowsel --headless --keys '1:g' --record 2-6:spirals.gif --until 6

Window keys: Alt+Enter full screen on/off, Ctrl+F5 screenshot, Ctrl+F7 start/stop recording a
GIF (both into captures/ in the program's directory), Ctrl+F11/Ctrl+F12 slower/faster,
Alt+Pause pause/resume, Ctrl+F9 or closing the window ends the program.
Exit status: 0 the program ended itself, 1 a fatal message, 2 bad command line or no display
or an output file that could not be written, 3 stopped by --until.
)";
}

} // namespace drowsel
