#pragma once

// The sketch pad's language: one BASIC drawing or text statement a line, run on a machine.

#include "display/Machine.h"

#include <stdexcept>
#include <string_view>

namespace drowsel::sketch {

// A line that is not a statement the sketch pad knows, in words.
struct BadStatement : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Runs one line: SCREEN, CLS, COLOR, PSET, LINE, CIRCLE, PAINT, DRAW, LOCATE, PRINT or PALETTE.
// Blank lines and comments (' or REM) do nothing. Throws BadStatement for anything else.
void runStatement(Machine& machine, std::string_view line);

} // namespace drowsel::sketch
