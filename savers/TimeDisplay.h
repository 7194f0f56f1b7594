#pragma once

namespace drowsel {

class Machine;
struct Program;

// Time Display (menu letter E): an analog face or a digital box, small or large, drawn anew at a
// random place in random colours at every change of minute, until a key is pressed.
void runTimeDisplay(Machine& machine, Program& program);

} // namespace drowsel
