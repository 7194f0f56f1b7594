/*
 * Decides whether the program may go on, first by the settings' check word, then, if protection is
 * on, by comparing a typed password with the stored one. It ends in one of three ways: the program
 * is ended, lockOut loops without returning, or the function returns with 43 text rows. Both tests
 * read the settings record, so it has to be loaded beforehand.
 */
#include "core/PasswordCheck.h"

#include "display/BasicStrings.h"
#include "display/Machine.h"

#include <array>
#include <string_view>

namespace drowsel {
namespace {

// CP437 codes: a double-line frame, with twelve solid blocks in the middle row marking the entry
// field.
constexpr std::array<std::string_view, 3> passwordBox{
    "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB",
    "\xBA Please Enter Your Pass Word \xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB \xBA",
    "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC",
};

constexpr std::array<std::string_view, 3> warningBox{
    "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xBB",
    "\xBA WARNING!! Incorrect Pass Word - Access Terminated! \xBA",
    "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xBC",
};

constexpr std::array<double, 8> sirenFrequencies{3000, 2500, 2000, 1500, 1000, 500, 250, 100};
constexpr double sirenToneTicks = 10;
constexpr long silentWaitPasses = 1'000'000;

void printBox(Machine& machine, const std::array<std::string_view, 3>& box, int column) {
    for (int i = 0; i < 3; ++i) {
        machine.locate(11 + i, column);
        machine.print(box[i], LineEnd::StayOnLine);
    }
}

// Nothing more is read from the keyboard: the machine has to be restarted (or the window closed).
[[noreturn]] void lockOut(Machine& machine, const SettingsRecord& settings) {
    machine.setTextColour(7, 0);
    printBox(machine, warningBox, 13);
    // The settings do not change in here, so each round takes the same branch. Any sirenEnabled
    // value other than 1 means the silent wait.
    for (;;) {
        if (settings.sirenEnabled == 1) {
            for (const double frequency : sirenFrequencies) machine.tone(frequency, sirenToneTicks);
        } else {
            machine.delayLoop(silentWaitPasses);
        }
    }
}

} // namespace

void runPasswordCheck(Machine& machine, const SettingsRecord& settings) {
    if (settings.checkWord != settingsCheckValue) {
        // Text mode comes first so that the message can be read whatever mode was on before.
        machine.selectMode(ScreenMode::Text);
        machine.clearScreen();
        machine.print("Configuration file has been altered! Drowsel will not run.");
        machine.endProgram(exit_status::fatal);
    }
    if (settings.passwordEnabled == 1) {
        machine.selectMode(ScreenMode::Text);
        machine.setTextGrid(25);
        machine.setTextColour(7, 0);
        machine.clearScreen();
        printBox(machine, passwordBox, 18);
        machine.setTextColour(0, 7);
        // The box starts at column 18 and 30 characters precede the blocks, so the first block is
        // at column 48, in the middle one of rows 11 to 13.
        machine.locate(12, 48);
        const std::string typed = machine.lineInput("", Echo::Masked);
        machine.setTextColour(7, 0);
        const std::string stored = SettingsRecord::textOf(settings.password);
        // The stored text fills its ten-character field with blanks, so both sides are trimmed:
        // "MOON" followed by six blanks equals a typed "MOON". Upper and lower case still differ,
        // and blanks inside the password count.
        if (withoutSurroundingBlanks(stored) != withoutSurroundingBlanks(typed)) lockOut(machine, settings);
    }
    // Also reached with protection off, so callers get the same grid either way.
    machine.setTextGrid(43);
}

} // namespace drowsel
