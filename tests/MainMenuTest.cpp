#include "core/MainMenu.h"
#include "tests/support/ShippedFiles.h"
#include "tests/support/TestMachine.h"

#include <gtest/gtest.h>
#include <set>

namespace drowsel::testing {
namespace {

constexpr int frameRow = 5, titleRow = 6; // text rows of the frame's top and the title

struct MenuRun {
    TemporaryDirectory directory;
    TestMachine t{directory.path};
    std::vector<std::vector<std::string>> menusSeen; // the screen text each time a fresh menu was up
    std::vector<std::pair<int, int>> coloursSeen;   // frame and text colour of each menu

    MenuRun() { installShippedFiles(directory.path); }

    // Records every menu shown, read once the screen has settled in mode 12.
    int run() {
        t.frontEnd.onFrame = [this](Machine& m, const Frame&) {
            if (m.mode() != ScreenMode::Mode12) {
                waitingForMenu = true;
                return;
            }
            const auto text = m.screenText();
            if (waitingForMenu && text.size() > 24 && text[23].find("[Enter] to Quit") != std::string::npos) {
                waitingForMenu = false;
                menusSeen.push_back(text);
                coloursSeen.emplace_back(colourOfCell(m, frameRow + 1, 68), colourOfCell(m, titleRow, 17));
            }
        };
        return t.run([](Machine& m) { runDrowsel(m); });
    }

    // The colour of the first lit pixel of a text cell of mode 12 (8x16 cells).
    static int colourOfCell(Machine& m, int row, int column) {
        for (int y = (row - 1) * 16; y < row * 16; ++y)
            for (int x = (column - 1) * 8; x < column * 8; ++x)
                if (const int c = m.pointColour(x, y); c > 0) return c;
        return 0;
    }

    bool waitingForMenu = true;
};

TEST(MainMenu, ShowsTheLoadingNoticeThenTheMenuAndEnterEnds) {
    MenuRun menu;
    menu.t.frontEnd.typeAt(seconds(2), "\r");
    const int status = menu.run();
    EXPECT_EQ(status, exit_status::ended);
    ASSERT_EQ(menu.menusSeen.size(), 1u);
    const auto& text = menu.menusSeen[0];
    EXPECT_EQ(text[5].substr(16, 46), "* Drowsel Version 3.1 * Screen Saver Program *");
    EXPECT_EQ(text[8].substr(22, 36), "A).......................Mirrored II");
    EXPECT_EQ(text[19].substr(22, 36), "K)..............Options and Settings");
    // The bevel runs through the frame's top and bottom rows and its left column; read the rest.
    EXPECT_EQ(text[18].substr(13, 55), std::string(54, '\xC4') + "\xB6");
    EXPECT_EQ(text[21].substr(13, 55), std::string(54, ' ') + "\xBA");
    EXPECT_EQ(menu.t.machine.mode(), ScreenMode::Text);
    EXPECT_EQ(menu.t.machine.textRows(), 25);
}

TEST(MainMenu, IgnoresOtherKeysAndRedrawsInNewColoursAfterEachChoice) {
    MenuRun menu;
    menu.t.frontEnd.typeTextAt(seconds(2), "xyz1 ");
    menu.t.frontEnd.typeAt(seconds(3), keys::extended(keys::f1));
    for (int i = 0; i < 12; ++i) {
        menu.t.frontEnd.typeAt(seconds(4 + i), i % 2 ? "k" : "K");
        menu.t.frontEnd.typeAt(seconds(4.5 + i), "\r"); // leaves the options menu
    }
    menu.t.frontEnd.typeAt(seconds(20), "\r");
    EXPECT_EQ(menu.run(), exit_status::ended);
    ASSERT_EQ(menu.menusSeen.size(), 13u) << "ignored keys draw nothing; each K shows the menu again";
    std::set<std::pair<int, int>> distinct(menu.coloursSeen.begin(), menu.coloursSeen.end());
    EXPECT_GT(distinct.size(), 3u);
    for (const auto& [frame, text] : menu.coloursSeen) {
        EXPECT_NE(frame, 8);
        EXPECT_GE(frame, 1);
        EXPECT_GE(text, 9);
        EXPECT_LE(text, 15);
    }
}

TEST(MainMenu, BevelIsDarkTopLeftAndLightBottomRight) {
    MenuRun menu;
    menu.t.frontEnd.stopAt(seconds(2));
    EXPECT_EQ(menu.run(), exit_status::timeLimit);
    Machine& m = menu.t.machine;
    EXPECT_EQ(m.pointColour(300, 63), 8);
    EXPECT_EQ(m.pointColour(92, 200), 8);
    EXPECT_EQ(m.pointColour(300, 397), 7);
    EXPECT_EQ(m.pointColour(548, 200), 7);
}

TEST(MainMenu, MissingConfigurationEndsAtStartWithTheWarning) {
    MenuRun menu;
    std::filesystem::remove(menu.directory.path / "DZ31.CFG");
    EXPECT_EQ(menu.run(), exit_status::fatal);
    const auto text = screenLines(menu.t.machine);
    EXPECT_EQ(text.at(10).substr(28, 22), "\xC9" + std::string(20, '\xCD') + "\xBB");
    EXPECT_EQ(text.at(11).substr(28, 22), "\xBA Program Loading... \xBA");
    // The warning goes on from where the notice left the cursor, as it did on DOS.
    EXPECT_EQ(text.at(12).substr(50), std::string(25, '*') + " WARN");
    EXPECT_EQ(text.at(14), "Drowsel's Configuration file is missing! Please place the file");
}

} // namespace
} // namespace drowsel::testing
