// The Menagerie driver: cycle after cycle it picks a scene, a number of palette shifts and a wipe,
// and sends the space ship across every so many cycles. Scenes and wipes use up the key they see,
// so only the driver's own polls end the show.
#include "savers/Menagerie.h"

#include "core/Program.h"
#include "display/BasicMath.h"
#include "display/Machine.h"
#include "savers/MenagerieScenes.h"
#include "savers/shared/SaverSteps.h"
#include "savers/shared/ScreenWipes.h"
#include "savers/shared/SpaceShip.h"

#include <algorithm>

namespace drowsel {
namespace {

constexpr std::int32_t startingSet = 4;
constexpr int wipeCount = 10;
constexpr int mirroredBlocksScene = 3;
constexpr int pulsingRingsScene = 8; // erases its own drawing
constexpr int noWipe = 999;

// The driver's working state for one run.
struct MenagerieRun {
    std::int16_t cycleCounter = 0; // only compared for equality; wraps from 32767 to -32768
    int scene = 0;
    int previousRandomScene = 0;
    int wipe = 0;
    int previousRandomWipe = 0;
    int shiftCount = 0;
    std::int32_t requestedSet = 0; // the last set drawn for a shift; 0 until the first
    std::int32_t currentSet = startingSet;
};

// nearest(random x (count - 1) + 1): 1 to count with the ends half as likely, never the previous
// draw twice in a row.
int drawAnotherThan(Machine& machine, int count, int previous) {
    int drawn = 0;
    do {
        drawn = static_cast<int>(roundHalfEven(machine.random() * count + 1));
    } while (drawn == previous);
    return drawn;
}

// In random order a draw of 14 runs no scene.
void chooseScene(Machine& machine, const SettingsRecord& settings, MenagerieRun& run) {
    if (settings.menagerieOrder == 1) {
        run.scene = run.previousRandomScene =
            drawAnotherThan(machine, menagerieSceneCount, run.previousRandomScene);
    } else {
        run.scene = run.scene + 1 > menagerieSceneCount ? 1 : run.scene + 1;
    }
}

// In random order a draw of 11 runs no wipe.
void chooseWipe(Machine& machine, const SettingsRecord& settings, MenagerieRun& run) {
    if (settings.menagerieClearMode == 1) {
        run.wipe = run.previousRandomWipe = drawAnotherThan(machine, wipeCount, run.previousRandomWipe);
    } else if (settings.menagerieClearMode == 2) {
        run.wipe = run.wipe + 1 > wipeCount ? 1 : run.wipe + 1;
    } else {
        run.wipe = 0;
    }
}

void chooseShiftCount(Machine& machine, const SettingsRecord& settings, MenagerieRun& run) {
    const int largest = settings.menagerieMaxShifts;
    run.shiftCount =
        largest > 0 ? static_cast<int>(std::min<long>(roundHalfEven(machine.random() * largest + 1), largest))
                    : 0;
}

// Returns true when a poll between the shifts found a key. No waits: the colours flicker.
bool shiftPalettes(Machine& machine, const Program& program, MenagerieRun& run, const MenagerieTrace& trace) {
    for (int shift = 0; shift < run.shiftCount; ++shift) {
        shiftToRandomSet(machine, program.palettes, run.requestedSet, run.currentSet);
        if (trace.paletteShifted) trace.paletteShifted(run.requestedSet);
        if (keyPressed(machine)) return true;
    }
    return false;
}

bool shipIsDue(const SettingsRecord& settings, const MenagerieRun& run) {
    return settings.menagerieShipEnabled == 1 && settings.menagerieShipInterval == run.cycleCounter;
}

} // namespace

void runMenagerie(Machine& machine, Program& program) { runMenagerie(machine, program, MenagerieTrace{}); }

void runMenagerie(Machine& machine, Program& program, const MenagerieTrace& trace) {
    const SettingsRecord& settings = program.settings;
    machine.selectMode(ScreenMode::Mode13);
    machine.clearScreen();
    machine.randomizeFromClock();
    applyPaletteSet(machine, program.palettes, startingSet);
    MenagerieRun run;

    for (;;) {
        ++run.cycleCounter;
        chooseScene(machine, settings, run);
        chooseWipe(machine, settings, run);
        chooseShiftCount(machine, settings, run);
        if (keyPressed(machine)) return;

        if (trace.sceneBegins) trace.sceneBegins(run.scene);
        runMenagerieScene(machine, settings, run.scene);
        if (run.scene == mirroredBlocksScene) run.shiftCount = 0;
        if (run.scene == pulsingRingsScene) {
            run.shiftCount = 0;
            run.wipe = noWipe; // in sequence the next cycle goes on with wipe 1
        }
        if (keyPressed(machine)) return;

        if (shiftPalettes(machine, program, run, trace)) return;
        if (shipIsDue(settings, run)) {
            if (trace.shipFlies) trace.shipFlies();
            flySpaceShip(machine, program);
            run.cycleCounter = 0;
        }
        if (keyPressed(machine)) return;

        if (trace.wipeBegins) trace.wipeBegins(run.wipe);
        runWipe(machine, program, run.wipe, run.requestedSet, run.currentSet);
        if (keyPressed(machine)) return;
        machine.randomizeFromClock();
        if (keyPressed(machine)) return;
    }
}

} // namespace drowsel
