#pragma once

// A scripted session at the menus: a directory holding DZ31.CFG, a machine running there, keys typed
// step by step, and every text screen shown on the way.

#include "tests/support/TestMachine.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drowsel::testing {

// The shipped settings with the reserved bytes and words set to a pattern, so that a save that loses
// or moves any of them shows.
SettingsRecord markedSettings();

void writeFileBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
std::optional<Bytes> readFileBytes(const std::filesystem::path& path);

struct MenuSession {
    // Writes `settings` to DZ31.CFG and gives the program the same record.
    explicit MenuSession(const SettingsRecord& settings = markedSettings());

    // The next step: the characters of `text`, 40 ms apart, starting 0.3 s after the previous step.
    MenuSession& type(std::string_view text);
    // The next step: one key, such as an extended one.
    MenuSession& press(const std::string& key);
    // Lets `seconds` more pass before the next step.
    MenuSession& wait(double seconds);

    // Runs `body` until it returns, the program ends, or 5 s after the last step; the exit status or -1.
    int run(const std::function<void(Machine&, Program&)>& body);
    int runOptionsMenu();

    // DZ31.CFG as it is now (empty when missing).
    Bytes savedBytes() const;
    std::filesystem::path configPath() const;
    // Whether any text screen of the session showed `text`.
    bool showed(std::string_view text) const;
    // The last text-mode screen that was not blank (rows trimmed), or nothing.
    std::vector<std::string> lastTextScreen() const;

    TemporaryDirectory directory;
    TestMachine t{directory.path};
    Program program;
    SettingsBytes startBytes{};
    std::vector<std::vector<std::string>> textScreens; // each changed text-mode frame, rows trimmed
    Nanoseconds nextStepAt = seconds(0.3);
};

} // namespace drowsel::testing
