/*
 * Opens a short-lived X connection of its own; the id outlives it, being only a number.
 */
#include "frontend/X11Root.h"

#include <X11/Xlib.h>

namespace drowsel {

unsigned long x11RootWindowId() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 0;
    const unsigned long root = DefaultRootWindow(display);
    XCloseDisplay(display);
    return root;
}

} // namespace drowsel
