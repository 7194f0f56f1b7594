/*
 * Plays one visit from the main menu to a saver and back, and judges it by watching frames. The
 * keys are queued before the program starts; the frame callback then fills in the MenuLetterRun
 * from the screen mode and, in mode 12, from the text on screen. The expectations are checked once
 * the program has ended.
 */
#include "tests/support/MenuLetterRun.h"

#include "core/MainMenu.h"
#include "tests/support/ShippedFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace drowsel::testing {

namespace {
constexpr int framesBetweenMenuLooks = 7; // reading the screen's text is slow; ten looks a second do
constexpr int quitLineRow = 23;
} // namespace

MenuLetterRun runLetterFromMenu(char letter, ScreenMode saverMode, Nanoseconds keyAt) {
    TemporaryDirectory directory;
    installShippedFiles(directory.path);
    TestMachine t(directory.path, 10 * 3600);
    t.frontEnd.typeAt(seconds(2), std::string(1, letter));
    t.frontEnd.typeAt(keyAt, " ");
    t.frontEnd.typeAt(keyAt + seconds(3), "\r");
    t.frontEnd.stopAt(keyAt + seconds(10));

    MenuLetterRun run;
    bool menuWasUp = false;
    int frame = 0;
    t.frontEnd.onFrame = [&](Machine& m, const Frame& shown) {
        if (m.mode() == saverMode) {
            run.saverModeSeen = true;
            if (shown.changed()) ++run.framesChangedInSaver;
        } else if (run.saverModeSeen && run.saverLeftAt == 0 && shown.virtualTime >= keyAt) {
            run.saverLeftAt = shown.virtualTime;
        }
        if (m.mode() != ScreenMode::Mode12) {
            // Leaving mode 12 takes the menu down, so its next appearance counts as a new one.
            menuWasUp = false;
            return;
        }
        if (frame++ % framesBetweenMenuLooks != 0) return;
        const auto text = m.screenText();
        // The size is tested first because row index 23 exists only with at least 24 rows.
        const bool menuUp = static_cast<int>(text.size()) > quitLineRow &&
                            text[quitLineRow].find("[Enter] to Quit") != std::string::npos;
        // Adds 1 when the menu goes from absent to present: looks of no, yes, yes, no, yes add 2.
        run.menusShown += menuUp && !menuWasUp;
        menuWasUp = menuUp;
    };
    run.status = t.run([](Machine& m) { runDrowsel(m); });
    return run;
}

void expectLetterRunsSaverUntilAKey(char letter, ScreenMode saverMode) {
    const Nanoseconds keyAt = seconds(6);
    const MenuLetterRun run = runLetterFromMenu(letter, saverMode, keyAt);
    EXPECT_EQ(run.status, exit_status::ended);
    EXPECT_TRUE(run.saverModeSeen);
    EXPECT_GT(run.framesChangedInSaver, 100);
    // The saver polls within milliseconds; the password check and the menu's modes take 0.1 s more.
    EXPECT_GT(run.saverLeftAt, keyAt);
    EXPECT_LT(run.saverLeftAt, keyAt + seconds(0.2));
    // Once before the saver and once after it.
    EXPECT_EQ(run.menusShown, 2);
}

} // namespace drowsel::testing
