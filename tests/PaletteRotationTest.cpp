#include "savers/shared/PaletteRotation.h"
#include "tests/support/TestMachine.h"

#include <gtest/gtest.h>
#include <limits>

namespace drowsel::testing {
namespace {

// Sets whose every entry is grey n for set n, so one palette entry tells which set was applied.
PaletteSets numberedSets() {
    PaletteSets palettes;
    for (int set = 1; set <= 6; ++set) {
        const auto level = static_cast<std::uint8_t>(set * 10);
        palettes.set(set).fill(colourValueFromRgb(Rgb6{level, level, level}));
    }
    return palettes;
}

// Which set the screen palette shows, or 0 for none of them.
int appliedSet(const Machine& machine) {
    for (int set = 1; set <= 6; ++set) {
        const auto level = static_cast<std::uint8_t>(set * 10);
        if (machine.paletteEntry(0) == Rgb6{level, level, level} &&
            machine.paletteEntry(255) == Rgb6{level, level, level})
            return set;
    }
    return 0;
}

struct RotationCase {
    std::int32_t requested;
    std::int32_t current;
    int expectedApplied;
    std::int32_t expectedCurrent;
};

TEST(PaletteRotation, FollowsTheTableForEveryRequestAndCurrentSet) {
    constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    const RotationCase cases[] = {
        // The requested set is in use: the next one, 1 after 6.
        {1, 1, 2, 2},
        {2, 2, 3, 3},
        {3, 3, 4, 4},
        {4, 4, 5, 5},
        {5, 5, 6, 6},
        {6, 6, 1, 1},
        // Any other current set: the requested one.
        {1, 3, 1, 1},
        {4, 2, 4, 4},
        {6, 5, 6, 6},
        // A current number outside 1..6 never matches.
        {1, 0, 1, 1},
        {6, -6, 6, 6},
        {3, 99, 3, 3},
        // A request outside 1..6 applies set 6 and leaves current alone, even when they are equal.
        {0, 3, 6, 3},
        {7, 7, 6, 7},
        {-1, 6, 6, 6},
        {lowest, 1, 6, 1},
        {65542, 2, 6, 2},
    };
    const PaletteSets palettes = numberedSets();
    TestMachine t;
    t.run([&](Machine& m) {
        m.selectMode(ScreenMode::Mode13);
        for (const auto& c : cases) {
            m.applyPalette(std::vector<ColourValue>(256, 0));
            std::int32_t current = c.current;
            rotatePalette(m, palettes, c.requested, current);
            EXPECT_EQ(appliedSet(m), c.expectedApplied)
                << "requested " << c.requested << ", current " << c.current;
            EXPECT_EQ(current, c.expectedCurrent) << "requested " << c.requested << ", current " << c.current;
        }
    });
}

TEST(PaletteRotation, ReadsTheRequestBeforeWritingCurrentWhenBothAreOneVariable) {
    const PaletteSets palettes = numberedSets();
    TestMachine t;
    t.run([&](Machine& m) {
        m.selectMode(ScreenMode::Mode13);
        std::int32_t both = 4;
        rotatePalette(m, palettes, both, both);
        EXPECT_EQ(appliedSet(m), 5);
        EXPECT_EQ(both, 5);
    });
}

} // namespace
} // namespace drowsel::testing
