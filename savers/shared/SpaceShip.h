#pragma once

namespace drowsel {

class Machine;
struct Program;

// The flying saucer that glides in, fires its beam and vanishes; mode 13, never polls the keyboard.
void flySpaceShip(Machine& machine, Program& program);

} // namespace drowsel
