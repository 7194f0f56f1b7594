#pragma once

#include "display/FrontEnd.h"

#include <filesystem>
#include <string>

namespace drowsel {

// Writes the frame as an indexed PNG at its own resolution, with the palette in effect (6-bit values
// shown on 8 bits). Returns an empty string on success, else the error in words.
std::string writeIndexedPng(const Frame& frame, const std::filesystem::path& path);

} // namespace drowsel
