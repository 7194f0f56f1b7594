/*
 * Drives the options screen with scripted keys and checks what it draws, where it leaves the
 * machine and what happens to the settings file. Keys and waits are queued on a MenuSession before
 * the run starts, and onFrame hooks look at the machine while the program runs. Some tests call
 * the menu directly, while others start the whole program and open the menu from the main menu
 * with K. A status of -1 means the code under test returned by itself instead of ending with an
 * exit status.
 */
#include "menus/OptionsMenu.h"
#include "core/ConfigFile.h"
#include "core/MainMenu.h"
#include "savers/TimeDisplay.h"
#include "tests/support/MenuSession.h"
#include "tests/support/ShippedFiles.h"

#include <gtest/gtest.h>
#include <set>

namespace drowsel::testing {
namespace {

// Row and column count from 1, so (14, 9) reads screen[13] from index 8. A row that does not exist
// throws through at(), while a column past the end of a line gives an empty string, which simply
// fails the comparison.
std::string textAt(const std::vector<std::string>& screen, int row, int column, std::size_t length) {
    const std::string& line = screen.at(static_cast<std::size_t>(row) - 1);
    const auto start = static_cast<std::size_t>(column) - 1;
    return start < line.size() ? line.substr(start, length) : std::string();
}

TEST(OptionsMenu, ShowsItsFramesShadowsAndEveryLine) {
    MenuSession session;
    session.type("\r");
    EXPECT_EQ(session.runOptionsMenu(), -1);
    const auto screen = session.lastTextScreen();
    // The rows below are looked up by number, up to 41, so a shorter screen has to stop the test
    // here.
    ASSERT_EQ(screen.size(), 43u);
    struct Line {
        int row, column;
        std::string text;
    };
    // The upper box is 1 + 62 + 1 = 64 columns wide, from column 8 to 71. Its \xB1 shadow stands
    // in column 72 beside every row but the top one, and runs below from column 9 to 72. The lower
    // box follows the same pattern with 39 columns from 20 to 58 and its shadow in 59.
    const std::vector<Line> lines{
        {2, 8, "\xC9" + std::string(62, '\xCD') + "\xBB"},
        {3, 8, "\xBA" + std::string(62, ' ') + "\xBA\xB1"},
        {13, 8, "\xC8" + std::string(62, '\xCD') + "\xBC\xB1"},
        {14, 9, std::string(64, '\xB1')},
        {4, 11, "* DROWSEL Version 3.1 * Options and Settings Main Menu *"},
        {7, 11, "change. Each Saver has it's own settings menu, and you may"},
        {9, 11, "change Passwords, be sure to write it down before exiting."},
        {11, 26, "*** Press Enter To Exit. ***"},
        {18, 20, "\xC9" + std::string(37, '\xCD') + "\xBB"},
        {19, 20, "\xBA  Activate Previous Versions:" + std::string(8, ' ') + "\xBA\xB1"},
        {22, 20, "\xC7" + std::string(37, '\xC4') + "\xB6\xB1"},
        {23, 23, "Indivdual Saver Settings:"},
        {24, 23, "C) Mirrored II Settings."},
        {33, 23, "L) Palette Prism Settings."},
        {34, 20, "\xC7" + std::string(37, '\xC4') + "\xB6\xB1"},
        {38, 23, "O) View Version 3 Help File."},
        {40, 20, "\xC8" + std::string(37, '\xCD') + "\xBC\xB1"},
        {41, 21, std::string(39, '\xB1')},
    };
    // Only as many characters as the expected text has are compared, so anything further right in
    // a row goes unchecked.
    for (const auto& line : lines)
        EXPECT_EQ(textAt(screen, line.row, line.column, line.text.size()), line.text) << "row " << line.row;
}

// The colour of the first lit pixel of a cell of the 80x43 text screen (8x8 cells).
int colourOfCell(const Frame& frame, int row, int column) {
    // Cell (2, 8) covers y 8 to 15 and x 56 to 63. Colour 0 counts as unlit, so a glyph on a black
    // background gives its own colour.
    for (int y = (row - 1) * 8; y < row * 8; ++y)
        for (int x = (column - 1) * 8; x < column * 8; ++x)
            if (const int colour = frame.at(x, y); colour > 0) return colour;
    // A wholly dark cell gives 0, which the caller uses to tell that the menu is not on screen.
    return 0;
}

TEST(OptionsMenu, EachOpeningDrawsNewFrameAndTextColoursInTheirRanges) {
    std::set<std::pair<int, int>> colours;
    for (int opening = 0; opening < 12; ++opening) {
        MenuSession session;
        session.type("\r");
        int frameColour = 0, textColour = 0, shadowColour = 0;
        session.t.frontEnd.onFrame = [&](Machine& machine, const Frame& frame) {
            if (machine.mode() != ScreenMode::Text || machine.textRows() != 43) return;
            if (colourOfCell(frame, 2, 8) == 0) return; // not drawn yet, or cleared on leaving
            // Each matching frame overwrites the values, so the last one with the menu up counts.
            // If none matched, the zeros remain and fail the range checks below.
            frameColour = colourOfCell(frame, 2, 8);
            textColour = colourOfCell(frame, 20, 23);
            // Row 14 is the upper box's bottom shadow, which spans columns 9 to 72.
            shadowColour = colourOfCell(frame, 14, 20);
        };
        // The start minute is the only thing the loop varies, from 10:00 to 10:11.
        session.t.machine.setTimeOfDay(10, opening, 0);
        session.runOptionsMenu();
        // Colour 8 is left out because the shadow uses it.
        EXPECT_TRUE(frameColour >= 1 && frameColour <= 14 && frameColour != 8) << frameColour;
        EXPECT_TRUE(textColour >= 9 && textColour <= 15) << textColour;
        EXPECT_EQ(shadowColour, 8);
        colours.insert({frameColour, textColour});
    }
    // At least four different pairs in twelve openings are asked for, which leaves room for chance
    // repeats.
    EXPECT_GT(colours.size(), 3u) << "the colours are drawn anew at each opening";
}

TEST(OptionsMenu, OtherKeysKeepWaitingAndEnterReturnsWritingNothing) {
    MenuSession session;
    // With the file gone beforehand, its absence at the end proves that the menu wrote nothing.
    // Removing a file that is not there is no error.
    std::filesystem::remove(session.configPath());
    session.type("pZ9").press(keys::escape).press(keys::extended(keys::f1)).press(keys::extended(keys::down));
    session.wait(1);
    bool stillWaiting = false;
    // Read after the wait is queued and before Enter is, so this is the moment at which Enter will
    // be pressed.
    const Nanoseconds enterAt = session.nextStepAt;
    session.type("\r");
    session.t.frontEnd.onFrame = [&](Machine& machine, const Frame& frame) {
        // The last 0.2 s before Enter come after all the other keys, so one frame with the 43-row
        // screen here shows that none of them closed the menu.
        if (frame.virtualTime > enterAt - seconds(0.2) && frame.virtualTime < enterAt)
            stillWaiting |= machine.mode() == ScreenMode::Text && machine.textRows() == 43;
    };
    EXPECT_EQ(session.runOptionsMenu(), -1);
    EXPECT_TRUE(stillWaiting);
    EXPECT_FALSE(std::filesystem::exists(session.configPath()));
    EXPECT_EQ(session.t.machine.mode(), ScreenMode::Mode12);
    EXPECT_EQ(session.t.machine.textRows(), 30);
}

TEST(OptionsMenu, KThenEnterWritesNothingAndTheMainMenuReloadsTheFile) {
    MenuSession session;
    installShippedFiles(session.directory.path);
    // While the options menu is up, the file changes behind the program's back: protection on.
    SettingsRecord changed = markedSettings();
    changed.passwordEnabled = 1;
    SettingsRecord::storeText(changed.password, "later");
    const SettingsBytes changedBytes = encodeSettings(changed);
    bool replaced = false;
    session.t.frontEnd.onFrame = [&](Machine& machine, const Frame&) {
        if (machine.mode() != ScreenMode::Text) return;
        session.textScreens.push_back(screenLines(machine));
        // The title appears only after the program has started with the old file, so the new
        // password can be known to it only through a second read. The flag keeps the replacement
        // to a single write.
        if (!replaced && session.showed("Options and Settings Main Menu")) {
            writeFileBytes(session.configPath(), changedBytes);
            replaced = true;
        }
    };
    // K opens the options menu and Enter leaves it. The password typed next is the one from the
    // replaced file, and the last Enter ends the program at the main menu.
    session.wait(2).type("k").type("\r").wait(1).type("later\r").wait(2).type("\r");
    EXPECT_EQ(session.run([](Machine& machine, Program&) { runDrowsel(machine); }), exit_status::ended);
    EXPECT_TRUE(replaced);
    EXPECT_TRUE(session.showed("Please Enter Your Pass Word")) << "the record came from the file again";
    // The file must still hold exactly the replaced bytes, so neither menu may have written its
    // older record over them.
    EXPECT_EQ(session.savedBytes(), Bytes(changedBytes.begin(), changedBytes.end()));
}

TEST(OptionsMenu, AMissingEarlierVersionShowsTheMessageAndReturnsToTheMainMenu) {
    for (const char* letter : {"a", "B"}) {
        MenuSession session;
        installShippedFiles(session.directory.path);
        session.wait(2).type("k").type(letter).wait(4).type("\r");
        EXPECT_EQ(session.run([](Machine& machine, Program&) { runDrowsel(machine); }), exit_status::ended)
            << "Enter reached the main menu";
        EXPECT_TRUE(session.showed("Working..."));
        EXPECT_TRUE(session.showed("Bad command or file name"));
    }
}

TEST(OptionsMenu, TimeSetsTheClockThatTimeDisplayThenShows) {
    MenuSession session;
    // The two seconds let Time Display draw before the space ends it.
    session.type("n").type("23:45:10\r").wait(2).type(" ");
    // Both screens run on one machine within one run, so the time set in the first carries over to
    // the second.
    const int status = session.run([](Machine& machine, Program& program) {
        runOptionsMenu(machine, program);
        EXPECT_EQ(machine.mode(), ScreenMode::Mode12);
        program.settings.clockStyle = 2;
        runTimeDisplay(machine, program);
    });
    EXPECT_EQ(status, -1);
    EXPECT_TRUE(session.showed("Current time is 10:00:"));
    bool shown = false;
    // The last digit is left off because the clock keeps running: anything from 23:45:10 to
    // 23:45:19 matches.
    for (const auto& row : screenLines(session.t.machine)) shown |= row.find("23:45:1") != std::string::npos;
    EXPECT_TRUE(shown) << "Time Display shows the clock just set";
}

TEST(OptionsMenu, HelpViewerShowsTheShippedHelpFileAndEscapeReturns) {
    MenuSession session;
    const auto shipped = readFileBytes(std::filesystem::path(DROWSEL_SOURCE_DIR) / "data" / "README31.TXT");
    ASSERT_TRUE(shipped);
    writeFileBytes(session.directory.path / "README31.TXT", *shipped);
    // No Enter follows. Escape alone does not close the options menu, so the return to mode 12
    // shows that leaving the viewer leaves the menu too.
    session.type("O").press(keys::escape);
    EXPECT_EQ(session.runOptionsMenu(), -1);
    const std::string firstLine(shipped->begin(), std::find(shipped->begin(), shipped->end(), '\n'));
    EXPECT_TRUE(session.showed(firstLine));
    EXPECT_EQ(session.t.machine.mode(), ScreenMode::Mode12);
    EXPECT_EQ(session.t.machine.textRows(), 30);
}

} // namespace
} // namespace drowsel::testing
