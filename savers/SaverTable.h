#pragma once

#include <array>

namespace drowsel {

class Machine;
struct Program;

using SaverFunction = void (*)(Machine&, Program&);

// One saver of the main menu: its letter, its name, and the procedure that runs it until a key.
struct SaverEntry {
    char letter;
    const char* name;
    SaverFunction run; // nullptr while the saver is not built
};

const std::array<SaverEntry, 10>& saverTable();
// The saver of a menu letter (upper case), or nullptr.
const SaverEntry* findSaver(char letter);

} // namespace drowsel
