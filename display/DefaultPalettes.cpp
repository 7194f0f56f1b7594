/*
 * Builds the palette table in index order: 16 fixed colours, then for mode 13 alone 16 greys and
 * the colour blocks expanded by hues. The rest stays zero, which is black.
 */
#include "display/DefaultPalettes.h"

namespace drowsel {
namespace {

constexpr std::array<Rgb6, 16> standardColours{{
    {0, 0, 0}, {0, 0, 42}, {0, 42, 0}, {0, 42, 42}, {42, 0, 0}, {42, 0, 42}, {42, 21, 0}, {42, 42, 42},
    {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63}, {63, 21, 21}, {63, 21, 63}, {63, 63, 21},
    {63, 63, 63},
}};

constexpr std::array<std::uint8_t, 16> greyRamp{0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};

// The BIOS table's 9 blocks of 24 hues, each walking round the colour wheel between a low value, three
// intermediate values and a high value.
struct HueBlock {
    std::uint8_t low, a, b, c, high;
};
constexpr std::array<HueBlock, 9> hueBlocks{{
    {0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
    {0, 7, 14, 21, 28}, {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
    {0, 4, 8, 12, 16}, {8, 10, 12, 14, 16}, {11, 12, 13, 15, 16},
}};

std::array<Rgb6, 24> hues(const HueBlock& k) {
    const auto m = k.low, M = k.high;
    // One component moves at a time while the other two rest at m or M. The order sets the palette
    // indices: the first block, 0 16 31 47 63, gives {0,0,63} at entry 32, {16,0,63} at 33 and
    // {31,0,63} at 34.
    return {{{m, m, M}, {k.a, m, M}, {k.b, m, M}, {k.c, m, M}, {M, m, M}, {M, m, k.c}, {M, m, k.b}, {M, m, k.a},
             {M, m, m}, {M, k.a, m}, {M, k.b, m}, {M, k.c, m}, {M, M, m}, {k.c, M, m}, {k.b, M, m}, {k.a, M, m},
             {m, M, m}, {m, M, k.a}, {m, M, k.b}, {m, M, k.c}, {m, M, M}, {m, k.c, M}, {m, k.b, M}, {m, k.a, M}}};
}

} // namespace

std::array<Rgb6, 256> defaultPalette(ScreenMode mode) {
    std::array<Rgb6, 256> palette{};
    for (int i = 0; i < 16; ++i) palette[i] = standardColours[i];
    if (mode != ScreenMode::Mode13) return palette;
    for (int i = 0; i < 16; ++i) palette[16 + i] = Rgb6{greyRamp[i], greyRamp[i], greyRamp[i]};
    // Nine blocks of 24 fill 32 to 247; a tenth would end at 272, past the array.
    int entry = 32;
    for (const auto& block : hueBlocks)
        for (const auto& hue : hues(block)) palette[entry++] = hue;
    return palette; // 248..255 stay black
}

} // namespace drowsel
