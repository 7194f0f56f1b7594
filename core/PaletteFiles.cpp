/*
 * Fills the six palette sets in place, each from its own file or, failing that, with random
 * colours. The choice is made set by set, so loaded and random sets can stand side by side. The
 * random path takes its numbers from the machine's generator, so the order of the draws decides
 * the colours. Entry 0 is cleared last, since a file may hold some other colour there.
 */
#include "core/PaletteFiles.h"

#include "display/BasicMath.h"
#include "display/Machine.h"

#include <string>

namespace drowsel {
namespace {

// Only a file of exactly this size reaches readPaletteRecords, which indexes the bytes without a
// check of its own.
constexpr std::size_t paletteFileSize = 257 * 4;

std::string paletteFileName(int number) { return "D31_EVA" + std::to_string(number) + ".PAL"; }

void readPaletteRecords(const Bytes& bytes, PaletteSet& set) {
    for (std::size_t entry = 0; entry < set.size(); ++entry) {
        const std::size_t at = entry * 4;
        // The top byte is widened before its shift because a byte promoted to int could overflow
        // when shifted by 24. The bytes 3F 00 10 00 give 0x10003F.
        const std::uint32_t value = bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
                                    (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
        set[entry] = static_cast<ColourValue>(value);
    }
}

// One colour component of a random set: its value and the step it moves by.
struct BouncingComponent {
    long step = 0;
    long value = 0;
    long direction = 0;
};

BouncingComponent drawComponent(Machine& machine, long top) {
    BouncingComponent component;
    component.step = wholePart(machine.random() * 3 + 1);
    // With random() from 0 up to but not including 1, top 40 and step 3 give a start from 3 to 40.
    component.value = wholePart((top - component.step + 1) * machine.random() + component.step);
    return component;
}

// Between the limits the direction stays as it was. A value may overshoot before it turns: with
// top 40 and step 3, 39 goes on to 42 and then back to 39.
void bounce(BouncingComponent& component, long bottom, long top) {
    if (bottom >= component.value) {
        component.direction = component.step;
    } else if (top <= component.value) {
        component.direction = -component.step;
    }
}

} // namespace

void makeRandomPaletteSet(Machine& machine, PaletteSet& set) {
    machine.randomizeFromClock();
    const long top = wholePart(machine.random() * 30 + 29);
    const long bottom = wholePart(machine.random() * 2 + 4);
    BouncingComponent red = drawComponent(machine, top);
    BouncingComponent blue = drawComponent(machine, top);
    BouncingComponent green = drawComponent(machine, top);
    for (auto* component : {&red, &green, &blue})
        component->direction = top / 2 > component->value ? component->step : -component->step;
    for (int entry = 1; entry <= 255; ++entry) {
        // Red sits in the low byte, green in the next, blue in the third: red 8, green 32 and blue
        // 16 make 1056776.
        set[entry] = static_cast<ColourValue>(blue.value * 65536 + green.value * 256 + red.value);
        for (auto* component : {&red, &green, &blue}) bounce(*component, bottom, top);
        for (auto* component : {&red, &green, &blue}) component->value += component->direction;
    }
}

void loadPaletteSets(Machine& machine, PaletteSets& palettes) {
    for (int number = 1; number <= 6; ++number) {
        const auto bytes = machine.disk().read(paletteFileName(number));
        if (bytes && bytes->size() == paletteFileSize) {
            readPaletteRecords(*bytes, palettes.set(number));
        } else {
            makeRandomPaletteSet(machine, palettes.set(number));
        }
    }
    for (auto& set : palettes.sets) set[0] = 0;
}

} // namespace drowsel
