#pragma once

namespace drowsel {

// SIGINT and SIGTERM only raise a flag; the next frame boundary turns it into the program's end, so
// recordings are completed and the terminal gets the screen's text.
void installStopSignalHandlers();
bool stopSignalled();

} // namespace drowsel
