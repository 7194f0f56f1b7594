#pragma once

namespace drowsel {

class Machine;
struct SettingsRecord;

// The two pauses of the screen wipes, counted in passes of the delay loop on menagerieDelay whichever
// saver called the wipe. A value below 2 makes the half wait empty, and one below 1 both, so a
// damaged setting can never stall a wipe.
void fullWait(Machine& machine, const SettingsRecord& settings);
void halfWait(Machine& machine, const SettingsRecord& settings);

} // namespace drowsel
