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

// "Drowsel 3.1", then the saver, the speed notice, "PAUSED" and "REC" where they apply, with dashes
// between.
std::string windowTitle(const WindowTitleParts& parts);

} // namespace drowsel
