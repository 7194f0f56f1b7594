/*
 * Runs a saver on its own test machine, pressing space at frame boundaries from holdFrom on, until
 * it returns or the time limit ends it.
 */
#include "tests/support/SaverRun.h"

#include "display/Keyboard.h"

namespace drowsel::testing {

SaverRun runSaverHoldingSpace(SaverFunction saver, Program& program, Nanoseconds holdFrom,
                              Nanoseconds giveUpAt) {
    TestMachine t;
    t.frontEnd.stopAt(giveUpAt);
    t.frontEnd.onFrame = [holdFrom](Machine& machine, const Frame& frame) {
        if (frame.virtualTime >= holdFrom) machine.keyboard().press(keys::space);
    };
    const int status = t.run([&](Machine& machine) { saver(machine, program); });
    return SaverRun{status == -1, t.machine.now()};
}

} // namespace drowsel::testing
