#pragma once

// The whole program headless from the main menu: a saver's letter, a key to end the saver, then
// Enter to leave; and what the screen showed on the way.

#include "tests/support/TestMachine.h"

namespace drowsel::testing {

struct MenuLetterRun {
    int status = 0;
    bool saverModeSeen = false;   // the saver's screen mode was on at a frame boundary
    int framesChangedInSaver = 0; // frames in the saver's mode that showed something new
    Nanoseconds saverLeftAt = 0;  // the first frame after the key not in the saver's mode (0: none)
    int menusShown = 0;           // times the main menu came up
};

// Types `letter` at 2 s, a blank at `keyAt` and Enter 3 s later, on a fixed start time of 10:00:00
// with the shipped files.
MenuLetterRun runLetterFromMenu(char letter, ScreenMode saverMode, Nanoseconds keyAt);

// Expects that `letter` shows the saver drawing in `saverMode` and that a key at 6 s brings the main
// menu back at once, and Enter then ends the program.
void expectLetterRunsSaverUntilAKey(char letter, ScreenMode saverMode);

} // namespace drowsel::testing
