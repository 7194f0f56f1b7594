#pragma once

#include <filesystem>

namespace drowsel::testing {

// Writes the files the program ships (as the generator makes them) into `directory`.
void installShippedFiles(const std::filesystem::path& directory);

} // namespace drowsel::testing
