#include "frontend/CommandLine.h"

#include "frontend/NumberText.h"

#include <algorithm>
#include <functional>
#include <map>

namespace drowsel {
namespace {

constexpr double maximumSpeed = 1000;
constexpr int maximumScale = 8;

using Problem = std::optional<std::string>;

Problem parseStartTime(std::string_view text, CommandLine& options) {
    const Problem bad =
        "--start-time wants HH:MM:SS (00:00:00 to 23:59:59), not \"" + std::string{text} + "\"";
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
    options.keys = std::move(std::get<std::vector<ScriptedKey>>(parsed));
    return std::nullopt;
}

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
    const auto at = colon == std::string_view::npos ? std::nullopt : scriptTime(text.substr(0, colon));
    if (!at || colon + 1 == text.size())
        return "--shot wants SECONDS:FILE.png, not \"" + std::string{text} + "\"";
    const ScreenShot shot{*at, std::filesystem::path{text.substr(colon + 1)}};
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
    const auto dash = span.find('-');
    if (dash == std::string_view::npos) return bad;
    const auto from = scriptTime(span.substr(0, dash));
    const auto to = scriptTime(span.substr(dash + 1));
    if (!from || !to || *from >= *to) return bad;
    options.recording = Recording{*from, *to, std::filesystem::path{text.substr(colon + 1)}};
    return std::nullopt;
}

Problem parseDirectory(std::string_view text, CommandLine& options) {
    std::error_code error;
    if (!std::filesystem::is_directory(std::filesystem::path{text}, error))
        return "--dir: \"" + std::string{text} + "\" is not an existing directory";
    options.directory = std::filesystem::path{text};
    return std::nullopt;
}

Problem parseSpeed(std::string_view text, CommandLine& options) {
    const auto speed = parseNumber(text, 0, maximumSpeed);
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

using ValueParser = std::function<Problem(std::string_view, CommandLine&)>;

const std::map<std::string_view, ValueParser>& optionsWithValues() {
    static const std::map<std::string_view, ValueParser> table = {
        {"--dir", parseDirectory}, {"--start-time", parseStartTime},
        {"--keys", parseKeys},     {"--until", parseUntil},
        {"--shot", parseShot},     {"--record", parseRecord},
        {"--wav", parseWav},       {"--speed", parseSpeed},
        {"--scale", parseScale},
    };
    return table;
}

bool* flagOf(std::string_view name, CommandLine& options) {
    if (name == "--help" || name == "-h") return &options.help;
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
        const auto parser = optionsWithValues().find(name);
        if (parser == optionsWithValues().end())
            return CommandLineError{"unknown option \"" + std::string{name} + "\""};
        if (i + 1 == arguments.size()) return CommandLineError{std::string{name} + " needs a value"};
        if (auto problem = parser->second(arguments[++i], options)) return CommandLineError{*problem};
    }
    return options;
}

std::string usageText() {
    return R"(Usage: drowsel [OPTION]...
Drowsel 3.1: ten animated screen savers with menus and password protection.

  --headless              run without a window or sound, as fast as the host allows
  --dir DIR               the directory the program runs in (default: the working directory)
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

Window keys: Alt+Enter full screen on/off, Ctrl+F5 screenshot into the program's directory,
Ctrl+F9 or closing the window ends the program.
Exit status: 0 the program ended itself, 1 a fatal message, 2 bad command line or no display
or an output file that could not be written, 3 stopped by --until.
)";
}

} // namespace drowsel
