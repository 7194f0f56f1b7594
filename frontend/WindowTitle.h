#pragma once

#include <optional>
#include <string>

namespace drowsel {

// What the window's title tells.
struct WindowTitleParts {
    std::string saverName;             // the running saver; empty in the menus
    std::optional<double> speedNotice; // a speed factor just chosen, shown for a moment
    bool paused = false;
    bool recording = false;
};

// "Drowsel 3.1", then the saver, the speed notice, "PAUSED" and "REC" where they apply, with ASCII
// dashes (SDL 2.26 on X11 drops a title with other characters from _NET_WM_NAME).
std::string windowTitle(const WindowTitleParts& parts);

} // namespace drowsel
