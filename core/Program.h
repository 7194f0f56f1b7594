#pragma once

#include "core/PaletteSets.h"
#include "core/SettingsRecord.h"

namespace drowsel {

// What survives from one procedure to the next: the settings record and the six palette sets.
struct Program {
    SettingsRecord settings;
    PaletteSets palettes;
};

} // namespace drowsel
