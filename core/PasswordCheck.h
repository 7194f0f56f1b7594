#pragma once

#include "core/SettingsRecord.h"

namespace drowsel {

class Machine;

// Verifies the check word (ending the program when it is wrong) and, with password protection on,
// asks for the password; a wrong one locks the machine for good. Returns with an 80x43 text grid.
void runPasswordCheck(Machine& machine, const SettingsRecord& settings);

} // namespace drowsel
