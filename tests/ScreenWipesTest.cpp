#include "savers/shared/ScreenWipes.h"
#include "tests/support/ScreenProbe.h"
#include "tests/support/TestMachine.h"

#include <gtest/gtest.h>
#include <optional>

namespace drowsel::testing {
namespace {

constexpr int pictureColour = 77;

void fillScreen(Machine& m, int colour) {
    m.line(0, 0, m.width() - 1, m.height() - 1, colour, BoxStyle::FilledBox);
}

int countPixelsOfColour(const Machine& m, int colour) {
    int count = 0;
    for (int y = 0; y < m.height(); ++y)
        for (int x = 0; x < m.width(); ++x) count += m.pointColour(x, y) == colour;
    return count;
}

int pixelsNotBlack(const Machine& m) { return m.width() * m.height() - countPixelsOfColour(m, 0); }

struct WipeRun {
    TestMachine t;
    Program program = shippedProgram();
    std::int32_t requestedSet = 3;
    std::int32_t currentSet = 1;

    // Puts `mode` on the screen filled with the picture colour, then runs the wipe.
    void run(int wipe, ScreenMode mode = ScreenMode::Mode13) {
        const int status = t.run([&](Machine& m) {
            m.selectMode(mode);
            fillScreen(m, pictureColour);
            runWipe(m, program, wipe, requestedSet, currentSet);
        });
        ASSERT_EQ(status, -1) << "wipe " << wipe << " did not return";
    }
};

TEST(ScreenWipes, EachWipeLeavesAWholeScreenOfColourBlack) {
    struct Case {
        Wipe wipe;
        ScreenMode mode;
    };
    const Case cases[] = {
        {Wipe::Smiley, ScreenMode::Mode13},
        {Wipe::LowerLeftFan, ScreenMode::Mode13},
        {Wipe::VerticalCurtain, ScreenMode::Mode13},
        {Wipe::ShrinkingBox, ScreenMode::Mode13},
        {Wipe::CellErase, ScreenMode::Mode13},
        {Wipe::VerticalBlind, ScreenMode::Mode13},
        {Wipe::HorizontalCurtain, ScreenMode::Mode13},
        {Wipe::UpperRightFan, ScreenMode::Mode13},
        {Wipe::LineSweep, ScreenMode::Mode13},
        {Wipe::LineSweep, ScreenMode::Mode12},
        {Wipe::LineSweep, ScreenMode::Mode9},
    };
    for (const auto& c : cases) {
        WipeRun run;
        run.run(static_cast<int>(c.wipe), c.mode);
        EXPECT_EQ(pixelsNotBlack(run.t.machine), 0) << "wipe " << static_cast<int>(c.wipe);
        EXPECT_TRUE(run.t.machine.keyboard().empty());
    }
}

TEST(ScreenWipes, FadeBlacksOutThePaletteClearsAndRotatesToTheRequestedSet) {
    WipeRun run;
    run.run(static_cast<int>(Wipe::Fade));
    const Machine& m = run.t.machine;
    EXPECT_EQ(pixelsNotBlack(m), 0);
    EXPECT_EQ(run.currentSet, 3);
    for (int attribute : {0, 1, 128, 255})
        EXPECT_EQ(m.paletteEntry(attribute), rgbFromColourValue(run.program.palettes.set(3)[attribute]));
}

TEST(ScreenWipes, NumbersOutsideOneToTenDoNothing) {
    for (int wipe : {0, 11, -1, 32767}) {
        WipeRun run;
        run.run(wipe);
        EXPECT_EQ(countPixelsOfColour(run.t.machine, pictureColour), 320 * 200) << "wipe " << wipe;
        EXPECT_EQ(run.currentSet, 1);
    }
}

// A key already waiting is seen by the wipe's first poll: the wipe stops after its first step, and
// the key is used up so the caller's next poll finds none.
TEST(ScreenWipes, APollingWipeStopsAtAKeyAndUsesItUp) {
    struct Case {
        Wipe wipe;
        std::optional<Pixel> changed; // touched by the first step
        Pixel untouched;              // a pixel the wipe would reach later
    };
    const Case cases[] = {
        {Wipe::Smiley, Pixel{3, 3}, {12, 3}}, // cell (1, 1) holds a smiley, cell (1, 2) is not reached
        {Wipe::CellErase, Pixel{316, 196}, {316, 188}}, // the last cell is blanked, the one above is not
        {Wipe::HorizontalCurtain, Pixel{100, 0}, {100, 32}},
        {Wipe::LineSweep, std::nullopt, {100, 0}}, // polls before its first line: nothing drawn
    };
    for (const auto& c : cases) {
        WipeRun run;
        Machine& m = run.t.machine;
        m.keyboard().press(" ");
        run.run(static_cast<int>(c.wipe));
        const int wipe = static_cast<int>(c.wipe);
        EXPECT_TRUE(m.keyboard().empty()) << "wipe " << wipe;
        if (c.changed) {
            EXPECT_NE(m.pointColour(c.changed->first, c.changed->second), pictureColour) << "wipe " << wipe;
        }
        EXPECT_EQ(m.pointColour(c.untouched.first, c.untouched.second), pictureColour) << "wipe " << wipe;
    }
}

TEST(ScreenWipes, AKeyDuringTheFadeLeavesThePictureAndOnlyTheEntriesUpToThenBlack) {
    WipeRun run;
    Machine& m = run.t.machine;
    m.keyboard().press(" ");
    run.run(static_cast<int>(Wipe::Fade));
    EXPECT_TRUE(m.keyboard().empty());
    EXPECT_EQ(m.paletteEntry(0), (Rgb6{0, 0, 0}));
    EXPECT_NE(m.paletteEntry(1), (Rgb6{0, 0, 0})) << "entry 1 of the default palette is blue";
    EXPECT_EQ(countPixelsOfColour(m, pictureColour), 320 * 200);
    EXPECT_EQ(run.currentSet, 1) << "no set is applied";
}

TEST(ScreenWipes, AKeyDuringTheSmileysSecondSweepStopsItThere) {
    WipeRun run;
    run.program.settings.menagerieDelay = 2000; // a millisecond per cell: the sweeps take about a second each
    run.t.frontEnd.typeAt(seconds(1.7), " ");
    run.run(static_cast<int>(Wipe::Smiley));
    Machine& m = run.t.machine;
    EXPECT_TRUE(m.keyboard().empty());
    EXPECT_EQ(m.pointColour(3, 3), 0) << "the first row is blanked again";
    // The last cell (row 25, column 40) still holds its smiley: glyph bits on a black ground.
    int lit = 0, dark = 0, picture = 0;
    for (int y = 192; y < 200; ++y) {
        for (int x = 312; x < 320; ++x) {
            const int colour = m.pointColour(x, y);
            lit += colour != 0 && colour != pictureColour;
            dark += colour == 0;
            picture += colour == pictureColour;
        }
    }
    EXPECT_GT(lit, 0);
    EXPECT_GT(dark, 0);
    EXPECT_EQ(picture, 0);
}

// The waits are the only difference between two runs of the same wipe, so the difference in virtual
// time is the waits' cost.
Nanoseconds wipeDuration(Wipe wipe, std::int16_t delay) {
    WipeRun run;
    run.program.settings.menagerieDelay = delay;
    Nanoseconds duration = 0;
    run.t.run([&](Machine& m) {
        m.selectMode(ScreenMode::Mode13);
        const Nanoseconds start = m.now();
        runWipe(m, run.program, static_cast<int>(wipe), run.requestedSet, run.currentSet);
        duration = m.now() - start;
    });
    return duration;
}

TEST(ScreenWipes, WaitsCountMenagerieDelayAndNeverHangOnOddValues) {
    const Nanoseconds pass = TimingTable{}.delayLoopPass;
    const Nanoseconds fanWithoutWaits = wipeDuration(Wipe::LowerLeftFan, 0);
    const Nanoseconds blindWithoutWaits = wipeDuration(Wipe::VerticalBlind, 0);
    constexpr int fanLines = 321 + 201;
    constexpr int blindLines = 33 * 11;
    EXPECT_EQ(wipeDuration(Wipe::LowerLeftFan, 1), fanWithoutWaits) << "a half wait of delay 1 is empty";
    EXPECT_EQ(wipeDuration(Wipe::LowerLeftFan, 7) - fanWithoutWaits, fanLines * 3 * pass);
    EXPECT_EQ(wipeDuration(Wipe::VerticalBlind, 1) - blindWithoutWaits, blindLines * pass);
    EXPECT_EQ(wipeDuration(Wipe::VerticalBlind, 5) - blindWithoutWaits, blindLines * 5 * pass);
    for (std::int16_t damaged : {std::int16_t{-1}, std::int16_t{-32768}}) {
        EXPECT_EQ(wipeDuration(Wipe::LowerLeftFan, damaged), fanWithoutWaits);
        EXPECT_EQ(wipeDuration(Wipe::VerticalBlind, damaged), blindWithoutWaits);
    }
}

} // namespace
} // namespace drowsel::testing
