#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

namespace drowsel {

// The shipped data of an installed program, found beside the executable (bin/../share/drowsel), or
// nullopt when the executable is not installed beside it (a build tree).
std::optional<std::filesystem::path> installedDataDirectory(const std::filesystem::path& executable);

// $XDG_DATA_HOME/drowsel, else ~/.local/share/drowsel; nullopt without an absolute place to put it.
// The arguments are the variables' values, or nullptr when unset.
std::optional<std::filesystem::path> perUserDirectory(const char* xdgDataHome, const char* home);

// Copies each file of `shipped` that `target` lacks into it (creating `target`); DZ31.CFG, which
// will hold the password, is made readable by its owner only. Files already there are left alone.
// Returns an empty string on success, else the problem in words.
std::string seedMissingFiles(const std::filesystem::path& shipped, const std::filesystem::path& target);

struct ProgramPlaceInputs {
    std::filesystem::path workingDirectory;
    std::optional<std::filesystem::path> installedData;
    std::optional<std::filesystem::path> perUser;
};

// Where a program started without --dir runs: the working directory when it holds DZ31.CFG or the
// program is not installed; else the per-user directory, seeded from the installed data. The
// string is the problem when seeding failed.
std::variant<std::filesystem::path, std::string>
programDirectoryWithoutDirOption(const ProgramPlaceInputs& inputs);

} // namespace drowsel
