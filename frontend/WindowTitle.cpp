/*
 * Builds the title in a fixed order, putting the separator only before a part that applies, so
 * none is left dangling: a speed of 2 while recording gives "Drowsel 3.1 - speed x2 - REC".
 */
#include "frontend/WindowTitle.h"

#include <cstdio>

namespace drowsel {
namespace {

constexpr const char* separator = " - ";

std::string speedText(double speed) {
    char text[32];
    // %g drops trailing zeros: 2.0 prints as "x2", 0.5 as "x0.5".
    std::snprintf(text, sizeof text, "speed x%g", speed);
    return text;
}

} // namespace

std::string windowTitle(const WindowTitleParts& parts) {
    std::string title = "Drowsel 3.1";
    const auto append = [&title](const std::string& part) { title += separator + part; };
    if (!parts.saverName.empty()) append(parts.saverName);
    if (parts.speedNotice) append(speedText(*parts.speedNotice));
    if (parts.paused) append("PAUSED");
    if (parts.recording) append("REC");
    return title;
}

} // namespace drowsel
