/*
 * Runs the program from its loading notice to its end. Settings, palettes and the password check
 * come once at the start; after that a loop draws the menu, waits for a key, runs the choice and
 * checks the password again before the next menu. One Program object lives through the whole loop
 * and carries settings and palettes into the savers and the options menu. The loop has no exit of
 * its own: Enter leaves it through endProgram.
 */
#include "core/MainMenu.h"

#include "core/ConfigFile.h"
#include "core/LogoPicture.h"
#include "core/PaletteFiles.h"
#include "core/PasswordCheck.h"
#include "core/Program.h"
#include "display/BasicMath.h"
#include "display/Machine.h"
#include "menus/OptionsMenu.h"
#include "savers/SaverTable.h"

#include <array>
#include <cctype>
#include <string>
#include <string_view>

namespace drowsel {
namespace {

// CP437 box-drawing characters.
constexpr char doubleDownRight = '\xC9', doubleHorizontal = '\xCD', doubleDownLeft = '\xBB';
constexpr char doubleVertical = '\xBA', doubleUpRight = '\xC8', doubleUpLeft = '\xBC';
constexpr char verticalDoubleRightSingle = '\xC7', verticalDoubleLeftSingle = '\xB6';
constexpr char singleHorizontal = '\xC4';

struct MenuEntry {
    int row;
    std::string_view text;
};

// Rows 19 and 21 are left free for the dividing lines that printFrame draws around entry K.
constexpr std::array<MenuEntry, 11> menuEntries{{
    {9, "A).......................Mirrored II"},
    {10, "B).........................Menagerie"},
    {11, "C)........................Night Moon"},
    {12, "D).................Crazy Circles III"},
    {13, "E)......................Time Display"},
    {14, "F)...................Trigonometry II"},
    {15, "G)...........................Spirals"},
    {16, "H)...........................Squares"},
    {17, "I)....................Screen Message"},
    {18, "J)..................Razaduz Uziru RO"},
    {20, "K)..............Options and Settings"},
}};

void printAt(Machine& machine, int row, int column, std::string_view text) {
    machine.locate(row, column);
    machine.print(text, LineEnd::StayOnLine);
}

// The result is 56 characters wide, so from column 13 it reaches column 68.
std::string framed(char left, char fill, char right) { return left + std::string(54, fill) + right; }

void showLoadingNotice(Machine& machine) {
    machine.clearScreen();
    printAt(machine, 11, 29, "\xC9" + std::string(20, doubleHorizontal) + "\xBB");
    printAt(machine, 12, 29, "\xBA Program Loading... \xBA");
    printAt(machine, 13, 29, "\xC8" + std::string(20, doubleHorizontal) + "\xBC");
}

// A random colour from 1 to 15, drawn again until `accepted` likes it.
template <typename Accept> int drawColour(Machine& machine, Accept accepted) {
    // With random() at 0.5 the sum is 8.5 and the colour 8, which the frame's filter refuses, so
    // another number is drawn. The filter must accept at least one colour from 1 to 15, or the
    // loop cannot end.
    for (;;) {
        const int colour = static_cast<int>(wholePart(machine.random() * 15 + 1));
        if (accepted(colour)) return colour;
    }
}

void printFrame(Machine& machine) {
    printAt(machine, 5, 13, framed(doubleDownRight, doubleHorizontal, doubleDownLeft));
    for (int row = 6; row <= 24; ++row)
        printAt(machine, row, 13, framed(doubleVertical, ' ', doubleVertical));
    // These rows already hold plain side borders from the loop above, and the dividers are printed
    // over them.
    for (int row : {19, 21})
        printAt(machine, row, 13,
                framed(verticalDoubleRightSingle, singleHorizontal, verticalDoubleLeftSingle));
    printAt(machine, 25, 13, framed(doubleUpRight, doubleHorizontal, doubleUpLeft));
}

// A five-pixel rim: dark along the top and left, light along the bottom and right.
void drawBevel(Machine& machine) {
    // The ends shift by one pixel per line so that light and dark meet on a diagonal: here the
    // line at y 393 starts at x 97 and the one at y 397 at x 93, just where the left rim's lines
    // stop.
    for (int k = 0; k <= 4; ++k) machine.line(97 - k, 393 + k, 547, 393 + k, 7);
    for (int k = 0; k <= 4; ++k) machine.line(544 + k, 68 - k, 544 + k, 397, 7);
    for (int k = 0; k <= 4; ++k) machine.line(93, 63 + k, 548 - k, 63 + k, 8);
    for (int k = 0; k <= 4; ++k) machine.line(92 + k, 63, 92 + k, 397 - k, 8);
}

void printMenuText(Machine& machine) {
    printAt(machine, 6, 17, "* Drowsel Version 3.1 * Screen Saver Program *");
    printAt(machine, 7, 21, "Press a Key to start the Saver you Like:");
    printAt(machine, 8, 21, std::string(40, singleHorizontal));
    for (const auto& entry : menuEntries) printAt(machine, entry.row, 23, entry.text);
    printAt(machine, 24, 16, "* Hold Space Bar to Exit Savers, [Enter] to Quit *");
}

// Polls until a letter A..K (either case) or Enter; every other key is ignored.
char waitForMenuKey(Machine& machine) {
    for (;;) {
        const std::string key = machine.pollKey();
        // Skips the empty string as well as keys reported as more than one character.
        if (key.size() != 1) continue;
        const char choice = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
        if ((choice >= 'A' && choice <= 'K') || choice == '\r') return choice;
    }
}

// Leaves the machine in text mode, which also makes runWith in main.cpp print the final screen
// without options.text being set.
[[noreturn]] void quit(Machine& machine) {
    machine.selectMode(ScreenMode::Text);
    machine.setTextGrid(25);
    machine.setTextColour(7, 0);
    machine.clearScreen();
    machine.endProgram(exit_status::ended);
}

void runChoice(Machine& machine, Program& program, char choice, const SaverAnnouncer& announceSaver) {
    if (choice == 'K') {
        runOptionsMenu(machine, program);
        // Reads the record back from the file, so changes the options menu left unsaved are
        // dropped. A file that has since gone missing ends the program here.
        loadSettings(machine, program.settings);
        return;
    }
    const SaverEntry* saver = findSaver(choice);
    // An entry may be listed without a function to run; choosing it just brings the menu back.
    if (!saver || !saver->run) return;
    if (announceSaver) announceSaver(saver->name);
    saver->run(machine, program);
    // The empty name tells the listener that the saver is over. It is not sent when the program
    // ends inside the saver, since the exception skips this line.
    if (announceSaver) announceSaver("");
}

} // namespace

// The order matters: the logo covers the screen and loads its palette, the frame goes over the
// logo, and the text goes inside the frame, whose blank rows would otherwise wipe it out.
void drawMainMenu(Machine& machine) {
    machine.randomizeFromClock();
    machine.clearScreen();
    showLogo(machine);
    machine.setTextColour(drawColour(machine, [](int colour) { return colour != 8; }));
    printFrame(machine);
    drawBevel(machine);
    machine.setTextColour(drawColour(machine, [](int colour) { return colour >= 9; }));
    printMenuText(machine);
}

void runDrowsel(Machine& machine) { runDrowselAnnouncingSavers(machine, {}); }

void runDrowselAnnouncingSavers(Machine& machine, const SaverAnnouncer& announceSaver) {
    Program program;
    showLoadingNotice(machine);
    loadSettings(machine, program.settings);
    loadPaletteSets(machine, program.palettes);
    // Needs the settings loaded above, and runs before the menu is first drawn.
    runPasswordCheck(machine, program.settings);
    machine.selectMode(ScreenMode::Mode12);
    machine.clearScreen();
    for (;;) {
        drawMainMenu(machine);
        const char choice = waitForMenuKey(machine);
        if (choice == '\r') quit(machine);
        runChoice(machine, program, choice, announceSaver);
        runPasswordCheck(machine, program.settings);
        machine.clearScreen();
        machine.selectMode(ScreenMode::Mode12);
        // The menu counts on 30 rows of 16 pixels: the frame's top row, 5, then starts at y 64,
        // where drawBevel puts its rim.
        machine.setTextGrid(30);
    }
}

} // namespace drowsel
