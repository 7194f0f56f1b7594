/*
 * Passes one of the sets 1 to 6 to the machine; any other number throws.
 */
#include "core/PaletteSets.h"

#include "display/Machine.h"

namespace drowsel {

void applyPaletteSet(Machine& machine, const PaletteSets& palettes, int number) {
    machine.applyPalette(palettes.set(number));
}

} // namespace drowsel
