#pragma once

#include "core/SettingsRecord.h"

namespace drowsel {

class Machine;

constexpr const char* configFileName = "DZ31.CFG";

// Fills the whole record from DZ31.CFG, or prints the missing-file or wrong-length warning and ends
// the program (a missing or empty file leaves no DZ31.CFG behind; a wrong-length one is left alone).
void loadSettings(Machine& machine, SettingsRecord& settings);

// Writes the whole record to DZ31.CFG in one step (the old file stays whole if anything fails). A
// file-system error is shown in words on the screen and on standard error; the program goes on.
// Returns false on such an error.
bool saveSettings(Machine& machine, const SettingsRecord& settings);

} // namespace drowsel
