#pragma once

namespace drowsel {

class Machine;

constexpr const char* logoFileName = "DZ31.PCX";

// Draws DZ31.PCX (a four-plane run-length encoded PCX picture of 480 lines) across the 640x480 screen
// through the bit planes and loads its 16 colours. Expects mode 12, already cleared.
void showLogo(Machine& machine);

} // namespace drowsel
