#pragma once

#include <ostream>

namespace drowsel {

class Machine;

// Writes the text the screen shows in UTF-8, one line per row, without trailing blanks or trailing
// empty rows.
void printScreenText(const Machine& machine, std::ostream& out);

} // namespace drowsel
