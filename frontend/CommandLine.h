#pragma once

#include "frontend/KeyScript.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace drowsel {

struct ScreenShot {
    Nanoseconds at = 0;
    std::filesystem::path file;
};

struct Recording {
    Nanoseconds from = 0;
    Nanoseconds to = 0;
    std::filesystem::path file;
};

// A window of another program to draw into (XScreenSaver's -window-id and -root).
struct HostWindow {
    bool root = false;          // the display's root window (or XSCREENSAVER_WINDOW's)
    unsigned long windowId = 0; // the X window's id when not the root
};

// What the command line asks for; see usageText().
struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::filesystem::path directory = ".";
    bool directoryGiven = false; // else an installed program may choose the per-user directory
    std::optional<double> startSecondsSinceMidnight; // the host's time of day when not given
    std::vector<ScriptedKey> keys;
    std::optional<Nanoseconds> until;
    std::vector<ScreenShot> shots; // in the order of their times
    std::optional<Recording> recording;
    std::optional<std::filesystem::path> wav;
    bool text = false;
    double speed = 1;
    int scale = 2;
    bool fullscreen = false;
    std::optional<char> saverLetter; // --saver: run that saver alone, again and again
    std::optional<HostWindow> hostWindow;
};

struct CommandLineError {
    std::string message;
};

// The arguments after the program's name.
std::variant<CommandLine, CommandLineError> parseCommandLine(std::span<const std::string_view> arguments);

// Under XScreenSaver a saver draws into the window that XSCREENSAVER_WINDOW names (given the
// variable's value, or nullptr), unless -window-id names another. Returns a problem in words.
std::optional<std::string> takeXScreenSaverWindow(CommandLine& options, const char* environmentValue);

std::string usageText();
std::string versionText();

// The saver's name as --saver takes it: lower case, dashes for blanks ("crazy-circles-iii").
std::string saverCommandName(std::string_view menuName);

} // namespace drowsel
