/*
 * Shows the options menu as text tables inside two boxes and carries out one choice.
 * runOptionsMenu draws the frames and introduction once, then prints the choices and waits for a
 * key until runChoice accepts one. Any accepted key ends the menu, not just Enter. Outside
 * commands and Enter finish through backToTheMainMenuScreen, while the branches for the settings
 * menus and the password do not call it here.
 */
#include "menus/OptionsMenu.h"

#include "core/PasswordCheck.h"
#include "core/Program.h"
#include "display/CommandProcessor.h"
#include "display/Machine.h"
#include "menus/MenuScreen.h"
#include "menus/SettingsMenu.h"

#include <array>
#include <string_view>

namespace drowsel {
namespace {

using menu_screen::printAt;

// White is the fixed colour 15; MenuText stands for the colour drawn at random each time the
// screen is built, which a constant table cannot hold.
enum class Ink { White, MenuText };

struct MenuLine {
    int row;
    int column;
    Ink ink;
    std::string_view text;
};

constexpr MenuLine title{4, 11, Ink::White, "* DROWSEL Version 3.1 * Options and Settings Main Menu *"};

constexpr std::array<MenuLine, 5> introduction{{
    {6, 11, Ink::MenuText, "Press the letter next to the option you wish to select or"},
    {7, 11, Ink::MenuText, "change. Each Saver has it's own settings menu, and you may"},
    {8, 11, Ink::MenuText, "also start either Version I or II from this menu. If you"},
    {9, 11, Ink::MenuText, "change Passwords, be sure to write it down before exiting."},
    {11, 26, Ink::White, "*** Press Enter To Exit. ***"},
}};

// The misspelt "Indivdual" is the menu's own.
constexpr std::array<MenuLine, 18> choices{{
    {19, 23, Ink::White, "Activate Previous Versions:"},
    {20, 23, Ink::MenuText, "A) Switch to Drowsel Version I."},
    {21, 23, Ink::MenuText, "B) Switch to Drowsel Version II."},
    {23, 23, Ink::White, "Indivdual Saver Settings:"},
    {24, 23, Ink::MenuText, "C) Mirrored II Settings."},
    {25, 23, Ink::MenuText, "D) Menagerie Settings."},
    {26, 23, Ink::MenuText, "E) Night Moon Settings."},
    {27, 23, Ink::MenuText, "F) Crazy Circles III Settings."},
    {28, 23, Ink::MenuText, "G) Time Display Settings."},
    {29, 23, Ink::MenuText, "H) Trigonometry II Settings."},
    {30, 23, Ink::MenuText, "I) Spirals Settings."},
    {31, 23, Ink::MenuText, "J) Squares Settings."},
    {32, 23, Ink::MenuText, "K) Screen Message Settings."},
    {33, 23, Ink::MenuText, "L) Palette Prism Settings."},
    {35, 23, Ink::White, "Other Options and Settings:"},
    {36, 23, Ink::MenuText, "M) Password Selection and Setup."},
    {37, 23, Ink::MenuText, "N) Set Computer System Time."},
    {38, 23, Ink::MenuText, "O) View Version 3 Help File."},
}};

// The array length is deduced, so the same code prints the 5 introduction lines and the 18
// choices.
template <std::size_t N>
void printLines(Machine& machine, const std::array<MenuLine, N>& lines, int textColour) {
    for (const auto& line : lines) {
        machine.setTextColour(line.ink == Ink::White ? 15 : textColour);
        printAt(machine, line.row, line.column, line.text);
    }
}

// Draws the frames and the introduction; returns the colour of the menu's lines.
int drawOptionsScreen(Machine& machine) {
    machine.clearScreen();
    machine.selectMode(ScreenMode::Text);
    // The lower box ends on row 40 and its shadow on row 41, so the 25 or 30 rows used elsewhere
    // would not hold this screen.
    machine.setTextGrid(43);
    // Has to come before the frame and text colours are drawn, as both take their numbers from
    // machine.random().
    machine.randomizeFromClock();
    machine.setTextColour(menu_screen::drawFrameColour(machine));
    menu_screen::drawBox(machine, 2, 8, 62, 13);
    menu_screen::drawBox(machine, 18, 20, 37, 40);
    // Rows 22 and 34 are the gaps that the choices table leaves between its three groups (19 to
    // 21, 23 to 33 and 35 to 38); moving a group means moving its divider.
    for (const int row : {22, 34}) menu_screen::drawDivider(machine, row, 20, 37);
    // The shadows come after both boxes and the dividers because drawShadow leaves colour 8 set,
    // and a frame drawn after it would take that colour.
    menu_screen::drawShadow(machine, 2, 8, 62, 13);
    menu_screen::drawShadow(machine, 18, 20, 37, 40);
    machine.setTextColour(15);
    printAt(machine, title.row, title.column, title.text);
    const int textColour = menu_screen::drawTextColour(machine);
    printLines(machine, introduction, textColour);
    return textColour;
}

// The common way out after an outside command: it puts back mode 12 with 30 rows, whatever grid
// the command was given.
void backToTheMainMenuScreen(Machine& machine) {
    machine.clearScreen();
    machine.selectMode(ScreenMode::Mode12);
    machine.setTextGrid(30);
}

void runEarlierVersion(Machine& machine, std::string_view program) {
    machine.clearScreen();
    machine.setTextGrid(25);
    // Printed before the command starts, so the notice is already on the cleared screen when
    // runCommand takes over.
    printAt(machine, 13, 35, "Working...", LineEnd::NewLine);
    runCommand(machine, program);
    backToTheMainMenuScreen(machine);
}

void runOutsideCommand(Machine& machine, std::string_view command) {
    machine.clearScreen();
    machine.setTextGrid(25);
    runCommand(machine, command);
    backToTheMainMenuScreen(machine);
}

void runHelpViewer(Machine& machine) {
    machine.clearScreen();
    machine.selectMode(ScreenMode::Text);
    machine.setTextGrid(25);
    runCommand(machine, "README31.COM");
    backToTheMainMenuScreen(machine);
}

// Carries out one choice; false for a key that is none.
bool runChoice(Machine& machine, Program& program, const std::string& key) {
    // Extended keys are two bytes long and end here, so a scan code that looks like a letter
    // cannot select anything. Single keys arrive upper-cased from waitForKey, which is why only
    // capitals are compared below.
    if (key.size() != 1) return false;
    const char choice = key[0];
    if (choice >= 'C' && choice <= 'L') {
        // The letter is the index into the saver menus: 'C' gives 0, 'F' gives 3 and 'L' gives 9,
        // the last of the ten. The range test above keeps the index inside the table.
        runSettingsMenu(machine, program.settings,
                        saverSettingsMenus()[static_cast<std::size_t>(choice - 'C')]);
        return true;
    }
    switch (choice) {
    case 'A':
        runEarlierVersion(machine, "DROWSEL1.EXE");
        return true;
    case 'B':
        runEarlierVersion(machine, "DROWSEL2.EXE");
        return true;
    case 'M':
        runPasswordCheck(machine, program.settings);
        runPasswordSettings(machine, program.settings);
        return true;
    case 'N':
        runOutsideCommand(machine, "TIME");
        return true;
    case 'O':
        runHelpViewer(machine);
        return true;
    case '\r':
        backToTheMainMenuScreen(machine);
        return true;
    default:
        return false;
    }
}

} // namespace

void runOptionsMenu(Machine& machine, Program& program) {
    const int textColour = drawOptionsScreen(machine);
    // After a key that is no choice, such as 'Z', the lines are printed over themselves in the
    // same colour; the frames are not redrawn and no new colour is drawn.
    do {
        printLines(machine, choices, textColour);
    } while (!runChoice(machine, program, menu_screen::waitForKey(machine)));
}

} // namespace drowsel
