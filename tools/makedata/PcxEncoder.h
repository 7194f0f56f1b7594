#pragma once

#include "display/Disk.h"
#include "display/ScreenMode.h"

#include <array>
#include <cstdint>
#include <span>

namespace drowsel {

// Encodes a 640-pixel-wide 16-colour picture (one palette index a pixel, row by row) as a four-plane
// run-length encoded PCX file with its 16 colours (6-bit DAC values, stored on 8 bits).
Bytes encodePcx(std::span<const std::uint8_t> pixels, int height, const std::array<Rgb6, 16>& colours);

} // namespace drowsel
