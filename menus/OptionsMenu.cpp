// Placeholder until the options menu lands: K returns at once (the main loop still reloads the
// settings and runs the password check).
#include "menus/OptionsMenu.h"

namespace drowsel {

void runOptionsMenu(Machine&, Program&) {}

} // namespace drowsel
