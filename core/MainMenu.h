#pragma once

namespace drowsel {

class Machine;
struct Program;

// The whole program: the loading notice, the settings, the palette sets, the password check and the
// main loop until Enter. Ends by throwing ProgramEnded.
[[noreturn]] void runDrowsel(Machine& machine);

// Clears the screen and draws the main menu over the logo, in new random colours.
void drawMainMenu(Machine& machine, Program& program);

} // namespace drowsel
