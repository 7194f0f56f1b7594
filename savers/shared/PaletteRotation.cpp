#include "savers/shared/PaletteRotation.h"

namespace drowsel {

namespace {
constexpr std::int32_t firstSet = 1;
constexpr std::int32_t lastSet = 6;
} // namespace

void rotatePalette(Machine& machine, const PaletteSets& palettes, const std::int32_t& requested,
                   std::int32_t& current) {
    // Read once before `current` is written: a caller may pass the same variable for both.
    const std::int32_t wanted = requested;
    if (wanted < firstSet || wanted > lastSet) {
        applyPaletteSet(machine, palettes, lastSet);
        return;
    }
    // A set already in use gives way to the next one, so every rotation changes the colours.
    const std::int32_t next = current == wanted ? wanted % lastSet + 1 : wanted;
    applyPaletteSet(machine, palettes, next);
    current = next;
}

} // namespace drowsel
