/*
 * Drives the password settings menu with queued keys and checks what the screen shows, how the run
 * ends and which bytes reach the settings file. Each test builds a MenuSession, types its keys
 * first, and then starts the menu, the options menu or the whole program, which reads those keys
 * in order. The saved file is compared byte by byte at fixed offsets, so a change in the record's
 * layout must be matched here.
 */
#include "core/MainMenu.h"
#include "menus/SettingsMenu.h"
#include "tests/support/MenuSession.h"
#include "tests/support/ShippedFiles.h"

#include <gtest/gtest.h>

namespace drowsel::testing {
namespace {

// The password fills the ten bytes 174 to 183, so its enabled flag follows directly at 184.
constexpr std::size_t passwordOffset = 174, passwordEnabledOffset = 184, sirenOffset = 225;

SettingsRecord protectedSettings(std::string_view password) {
    SettingsRecord settings = markedSettings();
    settings.passwordEnabled = 1;
    SettingsRecord::storeText(settings.password, password);
    return settings;
}

// A file of the wrong length gives an empty string, so the comparison fails instead of reading
// past the end.
std::string storedPassword(const Bytes& saved) {
    return saved.size() == settingsRecordSize
               ? std::string(saved.begin() + passwordOffset, saved.begin() + passwordOffset + 10)
               : std::string();
}

int runPasswordMenu(MenuSession& session) {
    return session.run(
        [](Machine& machine, Program& program) { runPasswordSettings(machine, program.settings); });
}

TEST(PasswordSettings, ProtectionSwitchedOnAsksForThePasswordOnTheWayBackToTheMainMenu) {
    MenuSession session;
    installShippedFiles(session.directory.path);
    // The typed password loses its outer spaces but keeps the inner one: "  Se cret " becomes the
    // seven characters "Se cret", stored with three spaces of padding. The last Enter leaves the
    // password menu.
    session.wait(2).type("k").type("m").type("a").type("y\r").type("b").type("  Se cret \r").type("\r");
    session.wait(2).type("Se cret\r").wait(2).type("\r");
    const int status = session.run([](Machine& machine, Program&) { runDrowsel(machine); });
    EXPECT_EQ(status, exit_status::ended) << "the main menu came back after the password and Enter ended it";
    EXPECT_TRUE(session.showed("Please Enter Your Pass Word"));
    const Bytes saved = session.savedBytes();
    ASSERT_EQ(saved.size(), settingsRecordSize);
    EXPECT_EQ(saved[passwordEnabledOffset], 1);
    EXPECT_EQ(storedPassword(saved), "Se cret   ");
}

TEST(PasswordSettings, WithProtectionOnTheOptionsLetterMAsksFirstAndAWrongPasswordLocks) {
    MenuSession session(protectedSettings("hunter2"));
    session.type("m").type("hunter3\r").type("\r");
    // A locked program does not return to its caller, so only the session's time limit ends this
    // run.
    EXPECT_EQ(session.runOptionsMenu(), exit_status::timeLimit);
    EXPECT_TRUE(session.showed("Access Terminated!"));
    EXPECT_FALSE(session.showed("Pass Word Settings Menu"));
}

TEST(PasswordSettings, PasswordIsTrimmedAndTakesOneToTenCharacters) {
    struct Case {
        std::string typed;
        std::string stored; // empty: refused, the old one kept
    };
    // Length counts after trimming: "  abcdefghijk " still has eleven characters and is refused,
    // while " abcdefghij  " comes down to ten and fits exactly.
    for (const Case& c : {Case{"   ", ""}, Case{"", ""}, Case{"abcdefghijk", ""}, Case{"  abcdefghijk ", ""},
                          Case{" abcdefghij  ", "abcdefghij"}, Case{"Two Words", "Two Words "},
                          Case{std::string(200, 'p'), ""}}) {
        MenuSession session(protectedSettings("old"));
        session.type("b").type(c.typed + "\r").type("\r");
        EXPECT_EQ(runPasswordMenu(session), -1);
        const Bytes saved = session.savedBytes();
        EXPECT_EQ(storedPassword(saved), c.stored.empty() ? "old       " : c.stored)
            << "typed \"" << c.typed << "\"";
        EXPECT_TRUE(session.showed(c.stored.empty() ? "Entry Out Of Range." : "Entry Accepted."));
        // Outside the ten password bytes the file must equal the starting record, whether the
        // entry was accepted or refused.
        for (std::size_t i = 0; i < settingsRecordSize; ++i) {
            if (i < passwordOffset || i >= passwordOffset + 10) {
                ASSERT_EQ(saved.at(i), session.startBytes[i]) << i;
            }
        }
    }
}

TEST(PasswordSettings, LettersSwitchProtectionAndSirenAndWordsAreRefused) {
    MenuSession session;
    // The word "yes" is refused and leaves the menu running, so the same question is opened again
    // with "a" and answered with one letter.
    session.type("A").type("yes\r").type("a").type("y\r").type("c").type("n\r").type("\r");
    EXPECT_EQ(runPasswordMenu(session), -1);
    const Bytes saved = session.savedBytes();
    ASSERT_EQ(saved.size(), settingsRecordSize);
    EXPECT_EQ(saved[passwordEnabledOffset], 1);
    EXPECT_EQ(saved[sirenOffset], 0);
    EXPECT_TRUE(session.showed("Entry Out Of Range."));
    EXPECT_TRUE(session.showed("Enable Password Protection (Y/N) ? y"));
    EXPECT_TRUE(session.showed("Enable Warning Siren on Incorrect Pass Word (Y/N)? n"));
    const auto screen = session.lastTextScreen();
    EXPECT_EQ(screen.at(16).substr(68), "Yes");
    EXPECT_EQ(screen.at(18).substr(68), "No");
}

TEST(PasswordSettings, TheStoredAndTheTypedPasswordNeverAppear) {
    MenuSession session(protectedSettings("hunter2"));
    session.type("m").type("hunter2\r").type("b").type("newpass\r").type("\r");
    EXPECT_EQ(session.runOptionsMenu(), -1);
    EXPECT_TRUE(session.showed("** Pass Word Settings Menu. **"));
    EXPECT_FALSE(session.showed("hunter2"));
    EXPECT_FALSE(session.showed("newpass"));
    // Both passwords have seven characters, yet the menu shows ten asterisks, so the display does
    // not give away the length. The entry prompt below echoes one asterisk for each typed
    // character.
    EXPECT_EQ(session.lastTextScreen().at(17).substr(68), "**********");
    EXPECT_TRUE(session.showed("Enter a New Password (1 to 10 Characters) *******"));
    EXPECT_EQ(storedPassword(session.savedBytes()), "newpass   ");
}

TEST(PasswordSettings, LeavingAtOnceStillWritesTheRecord) {
    MenuSession session;
    // With the file gone beforehand, the bytes read back can only come from the write made on
    // leaving.
    std::filesystem::remove(session.configPath());
    session.type("\r");
    EXPECT_EQ(runPasswordMenu(session), -1);
    EXPECT_EQ(session.savedBytes(), Bytes(session.startBytes.begin(), session.startBytes.end()));
    EXPECT_EQ(session.t.machine.mode(), ScreenMode::Mode12);
}

} // namespace
} // namespace drowsel::testing
