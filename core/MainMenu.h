#pragma once

#include <functional>
#include <string_view>

namespace drowsel {

class Machine;

// Told the saver's name when one starts and an empty name when it returns (a window's title).
using SaverAnnouncer = std::function<void(std::string_view saverName)>;

// The whole program: the loading notice, the settings, the palette sets, the password check and the
// main loop until Enter. Ends by throwing ProgramEnded.
[[noreturn]] void runDrowsel(Machine& machine);
// The same, telling `announceSaver` which saver runs.
[[noreturn]] void runDrowselAnnouncingSavers(Machine& machine, const SaverAnnouncer& announceSaver);

// Clears the screen and draws the main menu over the logo, in new random colours.
void drawMainMenu(Machine& machine);

} // namespace drowsel
