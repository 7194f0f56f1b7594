#pragma once

#include "display/FrontEnd.h"

#include <optional>
#include <string_view>

namespace drowsel {

// A decimal number that is the whole of `text` and lies in [minimum, maximum]; nullopt otherwise.
std::optional<double> parseNumber(std::string_view text, double minimum, double maximum);
// A whole number that is the whole of `text` and lies in [minimum, maximum]; nullopt otherwise.
std::optional<int> parseWholeNumber(std::string_view text, int minimum, int maximum);

// Longest span of virtual time a script may name: a day.
constexpr double maximumScriptSeconds = 86400;
// A number of seconds from a script, as virtual time.
Nanoseconds virtualTimeOf(double seconds);

} // namespace drowsel
