/*
 * Loads the settings and palette sets once into a Program that outlives every round, then runs the
 * same saver repeatedly, clearing the screen after each return.
 */
#include "core/SaverAlone.h"

#include "core/ConfigFile.h"
#include "core/PaletteFiles.h"
#include "core/Program.h"
#include "display/Machine.h"
#include "savers/SaverTable.h"

namespace drowsel {

void runSaverAlone(Machine& machine, const SaverEntry& saver) {
    Program program;
    loadSettings(machine, program.settings);
    loadPaletteSets(machine, program.palettes);
    for (;;) {
        saver.run(machine, program);
        machine.clearScreen();
    }
}

} // namespace drowsel
