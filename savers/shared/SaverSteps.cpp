/*
 * Holds no state between calls: callers own the running colour and palette set numbers and pass
 * them in.
 */
#include "savers/shared/SaverSteps.h"

#include "display/BasicMath.h"
#include "display/Machine.h"
#include "savers/shared/PaletteRotation.h"

namespace drowsel {

namespace {
constexpr int screenRight = 320;
constexpr int screenBottom = 200;
constexpr int paletteSetCount = 6;
} // namespace

bool keyPressed(Machine& machine) { return !machine.pollKey().empty(); }

// The result can pass `limit`: with step 2 and limit 10, 9 gives 11, then 1.
int advancedColour(int colour, int step, int limit) { return colour < limit ? colour + step : 1; }

std::array<ScreenPoint, 4> mirroredCopies(int x, int y) {
    return {{{x, y}, {screenRight - x, y}, {x, screenBottom - y}, {screenRight - x, screenBottom - y}}};
}

void shiftToRandomSet(Machine& machine, const PaletteSets& palettes, std::int32_t& requestedSet,
                      std::int32_t& currentSet) {
    // Drawing the set in use makes rotation take the next, so the two numbers can differ: 6 over 6
    // leaves `currentSet` 1.
    requestedSet = static_cast<std::int32_t>(wholePart(machine.random() * paletteSetCount) + 1);
    rotatePalette(machine, palettes, requestedSet, currentSet);
}

} // namespace drowsel
