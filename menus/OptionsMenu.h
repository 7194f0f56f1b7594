#pragma once

namespace drowsel {

class Machine;
struct Program;

// The options menu on the 80x43 text screen: the saver settings menus, password settings, the clock,
// the help viewer and the earlier versions. Returns on Enter.
void runOptionsMenu(Machine& machine, Program& program);

} // namespace drowsel
