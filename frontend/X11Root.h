#pragma once

namespace drowsel {

// The id of the default screen's root window on $DISPLAY, or 0 without a display. Kept apart from
// the window code because Xlib's macros (None, Status, ...) clash with ordinary names.
unsigned long x11RootWindowId();

} // namespace drowsel
