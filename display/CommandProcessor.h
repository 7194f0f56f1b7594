#pragma once

#include <string_view>

namespace drowsel {

class Machine;

// The machine's command processor, as far as the program uses it. Runs one command on the machine's
// screen and returns when it has ended:
// - TIME shows the machine's time of day and asks for a new one (the machine's own clock: the host's
//   is never touched);
// - README31.COM shows the help file README31.TXT of the program's directory, scrolled with the
//   arrows, PgUp/PgDn and Home/End, left with Escape;
// - a program file (.EXE or .COM) that is in the program's directory runs in DOSBox when `dosbox`
//   is on the PATH;
// - anything else gets "Bad command or file name", shown until a key or about two seconds.
void runCommand(Machine& machine, std::string_view command);

} // namespace drowsel
