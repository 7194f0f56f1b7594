/*
 * Chooses the directory the program runs in and fills it from the shipped data when needed. The
 * presence of configFileName marks a directory as usable, both for the installed data and for the
 * working directory. Problems come back as text, and a place that does not exist as nullopt.
 */
#include "frontend/UserDirectory.h"

#include "core/ConfigFile.h"

namespace drowsel {

namespace fs = std::filesystem;

std::optional<fs::path> installedDataDirectory(const fs::path& executable) {
    const fs::path data = executable.parent_path() / DROWSEL_DATA_FROM_BIN;
    std::error_code error;
    if (!fs::is_regular_file(data / configFileName, error)) return std::nullopt;
    // Resolves the ".." by text alone, without following symbolic links.
    return data.lexically_normal();
}

std::optional<fs::path> perUserDirectory(const char* xdgDataHome, const char* home) {
    // A relative XDG_DATA_HOME is to be ignored, as the base directory rules say.
    if (xdgDataHome && fs::path{xdgDataHome}.is_absolute()) return fs::path{xdgDataHome} / "drowsel";
    // An empty variable makes a path that is not absolute, so it counts as unset.
    if (home && fs::path{home}.is_absolute()) return fs::path{home} / ".local/share/drowsel";
    return std::nullopt;
}

std::string seedMissingFiles(const fs::path& shipped, const fs::path& target) {
    std::error_code error;
    fs::create_directories(target, error);
    if (error) return "cannot create " + target.string() + ": " + error.message();
    // If the directory cannot be opened, the loop has no entries and the check after it reports
    // the error. Subdirectories are not copied.
    for (const auto& entry : fs::directory_iterator(shipped, error)) {
        if (!entry.is_regular_file()) continue;
        const fs::path copy = target / entry.path().filename();
        // False means either skipped or failed; only the error code tells them apart.
        if (!fs::copy_file(entry.path(), copy, fs::copy_options::skip_existing, error)) {
            if (error)
                return "cannot copy " + entry.path().string() + " to " + target.string() + ": " +
                       error.message();
            continue; // already there
        }
        // Reached only for a fresh copy, so an existing file keeps its permissions.
        if (copy.filename() == configFileName)
            fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_write, error);
        if (error) return "cannot restrict " + copy.string() + ": " + error.message();
    }
    if (error) return "cannot read " + shipped.string() + ": " + error.message();
    return {};
}

std::variant<fs::path, std::string> programDirectoryWithoutDirOption(const ProgramPlaceInputs& inputs) {
    std::error_code error;
    // A configuration file here wins even over an installed copy, and then nothing is seeded.
    if (fs::exists(inputs.workingDirectory / configFileName, error) || !inputs.installedData)
        return inputs.workingDirectory;
    if (!inputs.perUser) return std::string{"neither XDG_DATA_HOME nor HOME names a per-user directory"};
    if (auto problem = seedMissingFiles(*inputs.installedData, *inputs.perUser); !problem.empty())
        return problem;
    return *inputs.perUser;
}

} // namespace drowsel
