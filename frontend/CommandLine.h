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

// What the command line asks for; see usageText().
struct CommandLine {
    bool help = false;
    bool headless = false;
    std::filesystem::path directory = ".";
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
};

struct CommandLineError {
    std::string message;
};

// The arguments after the program's name.
std::variant<CommandLine, CommandLineError> parseCommandLine(std::span<const std::string_view> arguments);

std::string usageText();

} // namespace drowsel
