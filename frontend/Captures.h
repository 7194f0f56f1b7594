#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

namespace drowsel {

// The next free name for a screenshot or recording taken with a window key: captures/drowsel-0001.png,
// captures/drowsel-0002.gif, ... in the program's directory, one count for both kinds, following the
// highest number already there. Creates the captures folder; the string is the problem in words.
std::variant<std::filesystem::path, std::string>
nextCaptureFile(const std::filesystem::path& programDirectory, std::string_view extension);

} // namespace drowsel
