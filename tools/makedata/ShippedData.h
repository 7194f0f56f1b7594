#pragma once

#include "display/Disk.h"

#include <map>
#include <string>

namespace drowsel {

// Every file the program ships in data/, by name: DZ31.CFG, D31_EVA1.PAL .. D31_EVA6.PAL, DZ31.PCX.
std::map<std::string, Bytes> makeShippedData();

} // namespace drowsel
