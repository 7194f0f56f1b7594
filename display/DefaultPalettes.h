#pragma once

#include "display/ScreenMode.h"

#include <array>

namespace drowsel {

// The palette a mode change loads: the 16 standard colours in the 16-colour and text modes (the
// rest black), the VGA BIOS's 256-entry table in mode 13.
std::array<Rgb6, 256> defaultPalette(ScreenMode mode);

} // namespace drowsel
