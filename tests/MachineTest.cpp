/*
 * Checks the emulated machine's screen modes, palettes, plane writes, clock, random numbers,
 * frames, speaker and keyboard. Time is virtual and moves on through the machine's own services,
 * such as delay loops and key polls, so durations can be compared to the nanosecond. Tests that
 * need scripted keys, frame counts or a speaker log run their code through a test machine with a
 * recording front-end; the others use the machine or the keyboard buffer directly.
 */
#include "display/Machine.h"
#include "tests/support/TestMachine.h"

#include <gtest/gtest.h>
#include <set>

namespace drowsel::testing {
namespace {

TEST(Machine, SelectingTheModeInEffectChangesNothing) {
    Machine machine;
    machine.selectMode(ScreenMode::Mode13);
    // This colour differs from the entry's default, so a palette reset by the second selection
    // would show.
    machine.setPaletteEntry(5, colourValueFromRgb({1, 2, 3}));
    machine.line(0, 0, 10, 10, 9, BoxStyle::FilledBox);
    const Nanoseconds before = machine.now();
    machine.selectMode(ScreenMode::Mode13);
    EXPECT_EQ(machine.now(), before);
    EXPECT_EQ(machine.paletteEntry(5), (Rgb6{1, 2, 3}));
    // Going through mode 12 and back makes the change a real one, and entry 5 returns to the
    // default magenta.
    machine.selectMode(ScreenMode::Mode12);
    machine.selectMode(ScreenMode::Mode13);
    EXPECT_EQ(machine.paletteEntry(5), (Rgb6{42, 0, 42})) << "a real mode change restores the default palette";
}

TEST(Machine, DefaultPalettesAreTheVgaOnes) {
    Machine machine;
    machine.selectMode(ScreenMode::Mode13);
    // From 32 on the palette is nine groups of 24 hues, ending at 247. Entries 32, 56, 80, 104 and
    // 200 each begin a group, and 248 is the first of the black rest.
    const std::vector<std::pair<int, Rgb6>> mode13{
        {0, {0, 0, 0}},     {6, {42, 21, 0}},   {8, {21, 21, 21}},  {15, {63, 63, 63}}, {16, {0, 0, 0}},
        {23, {24, 24, 24}}, {31, {63, 63, 63}}, {32, {0, 0, 63}},   {40, {63, 0, 0}},   {56, {31, 31, 63}},
        {80, {45, 45, 63}}, {104, {0, 0, 28}},  {200, {8, 8, 16}},  {247, {11, 12, 16}}, {248, {0, 0, 0}},
    };
    for (const auto& [index, rgb] : mode13) EXPECT_EQ(machine.paletteEntry(index), rgb) << index;
    machine.selectMode(ScreenMode::Mode12);
    EXPECT_EQ(machine.paletteEntry(6), (Rgb6{42, 21, 0}));
    EXPECT_EQ(machine.paletteEntry(16), (Rgb6{0, 0, 0}));
}

TEST(Machine, PaletteEntriesOfMinusOneStayAndColoursClampPerMode) {
    Machine machine;
    machine.selectMode(ScreenMode::Mode12);
    // An entry of -1 leaves the colour in effect. The value 63 sets only the lowest component,
    // which is red.
    std::vector<ColourValue> values(16, -1);
    values[2] = 63;
    machine.applyPalette(values);
    EXPECT_EQ(machine.paletteEntry(2), (Rgb6{63, 0, 0}));
    EXPECT_EQ(machine.paletteEntry(3), (Rgb6{0, 42, 42}));
    // Mode 12 limits a colour that is too high to 15, while mode 13 keeps the low eight bits: 256
    // becomes 0 and -1 becomes 255.
    EXPECT_EQ(machine.clampColour(99), 15);
    machine.selectMode(ScreenMode::Mode13);
    EXPECT_EQ(machine.clampColour(256), 0);
    EXPECT_EQ(machine.clampColour(-1), 255);
}

TEST(Machine, PlaneWritesGoOnlyToTheEnabledPlanes) {
    Machine machine;
    machine.selectMode(ScreenMode::Mode12);
    machine.setWriteMask(15);
    machine.writePlaneByte(80 * 3 + 1, 0xFF); // row 3, pixels 8..15 all colour 15
    machine.setWriteMask(2);
    machine.writePlaneByte(80 * 3 + 1, 0x0F); // plane 2 cleared on 8..11, set on 12..15
    // Colour 15 without the plane worth 2 is 13. Pixel 7 belongs to the byte before and stays 0.
    EXPECT_EQ(machine.pointColour(8, 3), 13);
    EXPECT_EQ(machine.pointColour(15, 3), 15);
    EXPECT_EQ(machine.pointColour(7, 3), 0);
    machine.writePlaneByte(-1, 0xFF);
    // A plane has 80 * 480 = 38400 bytes, so this is the first offset past its end.
    machine.writePlaneByte(38400, 0xFF); // outside the plane: ignored
    machine.selectMode(ScreenMode::Mode13);
    machine.writePlaneByte(0, 0xFF); // no planes in mode 13
    EXPECT_EQ(machine.pointColour(0, 0), 0);
}

TEST(Machine, ClockRunsOnVirtualTimeAndCanBeSet) {
    // The clock starts half a second before midnight, so a wait of 0.6 s carries it 0.1 s into the
    // next day.
    Machine machine(MachineOptions{23 * 3600 + 59 * 60 + 59.5, 1, "."});
    EXPECT_EQ(machine.timeOfDay(), "23:59:59");
    machine.delayLoop(600'000); // 0.6 s
    EXPECT_EQ(machine.timeOfDay(), "00:00:00") << "the time of day wraps at midnight";
    EXPECT_LT(machine.secondsSinceMidnight(), 1);
    machine.setTimeOfDay(7, 5, 3);
    EXPECT_EQ(machine.timeOfDay(), "07:05:03");
    machine.delayLoop(2'000'000);
    EXPECT_EQ(machine.timeOfDay(), "07:05:05");
}

// The loop contains no wait, so the clock has to move on through the calls themselves for every
// reseed to get its own seed. The set drops duplicates: 200 entries mean 200 different first
// draws.
TEST(Machine, ReseedsAtDifferentMomentsGiveDifferentSequences) {
    Machine machine;
    std::set<double> firstDraws;
    for (int i = 0; i < 200; ++i) {
        machine.randomizeFromClock();
        const double draw = machine.random();
        EXPECT_GE(draw, 0);
        EXPECT_LT(draw, 1);
        firstDraws.insert(draw);
    }
    EXPECT_EQ(firstDraws.size(), 200u);
}

TEST(Machine, DelayTimeIsProportionalToTheCountAndScaledBySpeed) {
    Machine slow(MachineOptions{0, 1, "."});
    Machine fast(MachineOptions{0, 4, "."});
    slow.delayLoop(32000);
    fast.delayLoop(32000);
    // A pass takes 1000 ns at speed 1, so 32000 passes take 32 ms; speed 4 divides that to 8 ms.
    EXPECT_EQ(slow.now(), 32'000'000);
    EXPECT_EQ(fast.now(), 8'000'000);
    const Nanoseconds before = slow.now();
    slow.delayLoop(0);
    // Zero and negative counts take no time and must not turn the clock back.
    slow.delayLoop(-5);
    EXPECT_EQ(slow.now(), before);
}

TEST(Machine, FramesArePresentedSeventyTimesASecondAndKeysArriveThroughThem) {
    TestMachine t;
    t.frontEnd.typeAt(seconds(0.5), "q");
    std::string seen;
    Nanoseconds seenAt = 0;
    t.run([&](Machine& m) {
        while (seen.empty()) {
            seen = m.pollKey();
            seenAt = m.now();
        }
        // The further half second brings the run to about one second, in which some 70 frames must
        // be counted.
        m.delayLoop(500'000);
    });
    EXPECT_EQ(seen, "q");
    EXPECT_LT(seenAt - seconds(0.5), seconds(1.0 / 70) + seconds(0.001));
    EXPECT_NEAR(t.frontEnd.framesSeen, 70, 2);
}

TEST(Machine, ToneBlocksForItsTicksAndTheSpeakerFallsSilentAfter) {
    TestMachine t;
    t.run([](Machine& m) {
        // 18.2065 ticks are one second, so the two tones last 1 s and 0.5 s and the last silence
        // begins at 1.5 s. The log holds an on and an off for each tone.
        m.tone(440, 18.2065);
        m.tone(880, 9.10325);
    });
    ASSERT_EQ(t.frontEnd.speaker.size(), 4u);
    EXPECT_EQ(t.frontEnd.speaker[0].frequencyHz, 440);
    EXPECT_EQ(t.frontEnd.speaker[1].frequencyHz, 0);
    EXPECT_EQ(t.frontEnd.speaker[2].frequencyHz, 880);
    EXPECT_EQ(t.frontEnd.speaker[1].at, t.frontEnd.speaker[2].at) << "successive tones follow without a gap";
    EXPECT_NEAR(static_cast<double>(t.frontEnd.speaker[3].at) / 1e9, 1.5, 0.001);
}

TEST(Machine, KeyboardBufferHoldsFifteenKeys) {
    Keyboard keyboard;
    for (int i = 0; i < 15; ++i) EXPECT_TRUE(keyboard.press(std::string(1, static_cast<char>('a' + i))));
    // The sixteenth key is refused and leaves the buffer as it was; taking one key makes room for
    // exactly one more.
    EXPECT_FALSE(keyboard.press("z"));
    EXPECT_EQ(keyboard.take(), "a");
    EXPECT_TRUE(keyboard.press(keys::extended(keys::up)));
    std::string last;
    while (!keyboard.empty()) last = keyboard.take();
    // An extended key has two bytes but takes one place and comes out whole.
    EXPECT_EQ(last, std::string("\0H", 2));
}

TEST(Machine, EndRequestUnwindsFromTheNextService) {
    TestMachine t;
    t.frontEnd.stopAt(seconds(1));
    const int status = t.run([](Machine& m) {
        // The loop has no exit of its own. Once the front-end asks for the end, a service has to
        // leave the program without returning here, and run() gives the reason as its status. The
        // limit of 1.02 s allows one frame of about 14 ms plus a margin.
        for (;;) m.pollKey();
    });
    EXPECT_EQ(status, exit_status::timeLimit);
    EXPECT_LT(t.machine.now(), seconds(1.02));
}

} // namespace
} // namespace drowsel::testing
