#pragma once

namespace drowsel {

class Machine;
struct SaverEntry;

// One saver without the menus, as a screen saver of the host runs: the settings and the palette sets
// loaded as at start-up, then the saver again each time it returns, until the program is ended from
// outside (a signal, the window closed). No password check: the host's screen locker does that.
[[noreturn]] void runSaverAlone(Machine& machine, const SaverEntry& saver);

} // namespace drowsel
