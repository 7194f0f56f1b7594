/*
 * Runs the password check by itself on settings built in memory and reads the outcome from the
 * status of the run. It is -1 when the check returns and lets the program go on, fatal when the
 * check word is wrong, and timeLimit when the lock-out holds until the scheduled stop. Keys are
 * scheduled in virtual time before the run, so each test that locks out also needs a stopAt, or it
 * would not end.
 */
#include "core/PasswordCheck.h"
#include "core/ShippedSettings.h"
#include "tests/support/TestMachine.h"

#include <gtest/gtest.h>

namespace drowsel::testing {
namespace {

SettingsRecord protectedSettings(std::string_view password, bool siren = true) {
    SettingsRecord settings = shippedSettings();
    settings.passwordEnabled = 1;
    settings.sirenEnabled = siren ? 1 : 0;
    SettingsRecord::storeText(settings.password, password);
    return settings;
}

// Each row is searched on its own, so a text that wraps onto a second row is not found.
bool screenShows(Machine& machine, std::string_view text) {
    for (const auto& row : machine.screenText())
        if (row.find(text) != std::string::npos) return true;
    return false;
}

TEST(PasswordCheck, WrongCheckWordEndsTheProgramWithItsMessage) {
    SettingsRecord settings = shippedSettings();
    // One off the expected value is enough to be refused.
    settings.checkWord = static_cast<std::int16_t>(settingsCheckValue + 1);
    TestMachine t;
    EXPECT_EQ(t.run([&](Machine& m) { runPasswordCheck(m, settings); }), exit_status::fatal);
    EXPECT_EQ(t.machine.mode(), ScreenMode::Text);
    EXPECT_EQ(screenLines(t.machine).at(0), "Configuration file has been altered! Drowsel will not run.");
}

TEST(PasswordCheck, WithoutProtectionItOnlyLeavesThe43RowGrid) {
    SettingsRecord settings = shippedSettings();
    settings.passwordEnabled = 2; // only 1 switches protection on
    TestMachine t;
    EXPECT_EQ(t.run([&](Machine& m) {
        // Starting from a graphics mode shows that the 43-row text grid comes from the check
        // itself. No key is scheduled, so a password box would keep the run from returning.
        m.selectMode(ScreenMode::Mode13);
        runPasswordCheck(m, settings);
    }),
              -1);
    EXPECT_EQ(t.machine.mode(), ScreenMode::Text);
    EXPECT_EQ(t.machine.textRows(), 43);
}

struct TypedPassword {
    const char* stored;
    const char* typed;
    bool passes;
};

class PasswordEntry : public ::testing::TestWithParam<TypedPassword> {};

TEST_P(PasswordEntry, ComparesTrimmedAndCaseSensitive) {
    const auto& param = GetParam();
    TestMachine t;
    t.frontEnd.typeTextAt(seconds(0.5), std::string(param.typed) + "\r");
    // A refused password never returns, so this stop is what ends those runs and turns their
    // status into timeLimit.
    t.frontEnd.stopAt(seconds(5));
    const int status = t.run([&](Machine& m) { runPasswordCheck(m, protectedSettings(param.stored)); });
    EXPECT_EQ(status, param.passes ? -1 : exit_status::timeLimit);
    EXPECT_EQ(screenShows(t.machine, "Incorrect Pass Word"), !param.passes);
}

// Trimming takes spaces from the ends only, so the one inside "two words" counts. An empty stored
// password matches Enter alone or a line of spaces. The last case types eleven letters of which
// the first ten are right, so the surplus letter must not be dropped unnoticed.
INSTANTIATE_TEST_SUITE_P(Cases, PasswordEntry,
                         ::testing::Values(TypedPassword{"secret", "secret", true},
                                           TypedPassword{"secret", "  secret ", true},
                                           TypedPassword{"secret", "Secret", false},
                                           TypedPassword{"two words", "two words", true},
                                           TypedPassword{"two words", "twowords", false},
                                           TypedPassword{"", "", true}, TypedPassword{"", "   ", true},
                                           TypedPassword{"abcdefghij", "abcdefghijk", false}));

TEST(PasswordCheck, BoxIsShownAndTheTypedPasswordNeverAppears) {
    TestMachine t;
    std::vector<std::string> screenWhileTyping;
    t.frontEnd.typeTextAt(seconds(0.5), "hunter");
    t.frontEnd.onFrame = [&](Machine& m, const Frame& frame) {
        // Keeps the first frame after 1.0 s, when all six letters typed at 0.5 s are in and Enter,
        // due at 1.5 s, is still to come.
        if (frame.virtualTime > seconds(1.0) && screenWhileTyping.empty()) screenWhileTyping = m.screenText();
    };
    t.frontEnd.typeAt(seconds(1.5), "\r");
    t.run([&](Machine& m) { runPasswordCheck(m, protectedSettings("hunter")); });
    ASSERT_GE(screenWhileTyping.size(), 13u);
    // This is row 12 from column 18 on. Six typed letters show as six stars, and the six \xDB
    // after them are the places still free in a field of twelve.
    EXPECT_EQ(screenWhileTyping[11].substr(17, 44), "\xBA Please Enter Your Pass Word ******\xDB\xDB\xDB\xDB\xDB\xDB \xBA");
    for (const auto& row : screenWhileTyping) EXPECT_EQ(row.find("hunter"), std::string::npos);
}

TEST(PasswordCheck, LockOutSoundsTheSirenForEverAndTakesNoInput) {
    TestMachine t;
    t.frontEnd.typeTextAt(seconds(0.5), "wrong\r");
    // These nine keys arrive once the lock-out is on, and all nine must still be in the buffer at
    // the end.
    t.frontEnd.typeTextAt(seconds(2), "hunter\r\r\r");
    // Sixteen tones of about 0.55 s take some 8.8 s, so stopping at 12 s leaves time for two full
    // sweeps.
    t.frontEnd.stopAt(seconds(12));
    EXPECT_EQ(t.run([&](Machine& m) { runPasswordCheck(m, protectedSettings("hunter")); }), exit_status::timeLimit);
    std::vector<double> tones;
    std::vector<Nanoseconds> starts;
    // Changes to frequency 0 are silences, not tones, and would upset the sequence.
    for (const auto& change : t.frontEnd.speaker)
        if (change.frequencyHz > 0) {
            tones.push_back(change.frequencyHz);
            starts.push_back(change.at);
        }
    ASSERT_GE(tones.size(), 16u);
    const std::vector<double> sweep{3000, 2500, 2000, 1500, 1000, 500, 250, 100};
    // Tone 8 must be 3000 Hz again, so the second half proves that the sweep repeats.
    for (std::size_t i = 0; i < 16; ++i) EXPECT_EQ(tones[i], sweep[i % 8]);
    // Each tone lasts ten ticks of the 18.2065 Hz PC timer, about 0.549 s. The times are in
    // nanoseconds, hence the division by 1e9.
    EXPECT_NEAR(static_cast<double>(starts[1] - starts[0]) / 1e9, 10 / 18.2065, 0.002);
    EXPECT_TRUE(screenShows(t.machine, "\xBA WARNING!! Incorrect Pass Word - Access Terminated! \xBA"));
    EXPECT_EQ(t.machine.keyboard().size(), 9u) << "the lock-out reads no key";
}

TEST(PasswordCheck, SilentLockOutWithTheSirenOff) {
    TestMachine t;
    t.frontEnd.typeTextAt(seconds(0.5), "wrong\r");
    t.frontEnd.stopAt(seconds(8));
    EXPECT_EQ(t.run([&](Machine& m) { runPasswordCheck(m, protectedSettings("hunter", false)); }),
              exit_status::timeLimit);
    // Switching the speaker off may still be recorded, so the test looks for sounding tones rather
    // than for an empty list.
    for (const auto& change : t.frontEnd.speaker) EXPECT_EQ(change.frequencyHz, 0);
    EXPECT_TRUE(screenShows(t.machine, "Access Terminated!"));
}

} // namespace
} // namespace drowsel::testing
