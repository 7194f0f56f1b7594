/*
 * Picks the path for the next capture by reading the numbers already used in the captures folder
 * and adding one to the highest. The number is read and written with the same prefix, so each name
 * produced here is counted by the next scan. No capture file is created, so two calls with no file
 * saved between them give the same path.
 */
#include "frontend/Captures.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace drowsel {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view capturePrefix = "drowsel-";

// The number of a capture's file name ("drowsel-0042.png" is 42), or 0 for any other name.
int captureNumber(const fs::path& file) {
    const std::string stem = file.stem().string();
    if (!stem.starts_with(capturePrefix)) return 0;
    const std::string_view digits = std::string_view{stem}.substr(capturePrefix.size());
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // Parsing stops at the first character that is not a digit, so "drowsel-12b" is caught by the
    // end test and counts as 0.
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size()) return 0;
    return number;
}

std::string numberedName(int number, std::string_view extension) {
    char digits[16];
    // Four digits is a minimum width: 10000 is written in full and still reads back.
    std::snprintf(digits, sizeof digits, "%04d", number);
    return std::string{capturePrefix} + digits + "." + std::string{extension};
}

} // namespace

std::variant<fs::path, std::string> nextCaptureFile(const fs::path& programDirectory,
                                                    std::string_view extension) {
    const fs::path folder = programDirectory / "captures";
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return "cannot create " + folder.string() + ": " + error.message();
    int highest = 0;
    for (const auto& entry : fs::directory_iterator(folder, error))
        highest = std::max(highest, captureNumber(entry.path().filename()));
    // A folder that cannot be opened gives an empty loop, so the error is only noticed here.
    if (error) return "cannot read " + folder.string() + ": " + error.message();
    return folder / numberedName(highest + 1, extension);
}

} // namespace drowsel
