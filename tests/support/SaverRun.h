#pragma once

// Runs one saver headless as the main menu would, with the space bar held from a given moment, and
// says whether and when it returned.

#include "core/Program.h"
#include "savers/SaverTable.h"
#include "tests/support/TestMachine.h"

namespace drowsel::testing {

struct SaverRun {
    bool returned = false;   // the saver returned by itself before the machine gave up on it
    Nanoseconds endedAt = 0; // virtual time when it returned or was given up
};

// Holding a key fills the keyboard buffer as the PC's typematic repeat would: one press per frame,
// dropped while the buffer is full.
SaverRun runSaverHoldingSpace(SaverFunction saver, Program& program, Nanoseconds holdFrom,
                              Nanoseconds giveUpAt);

} // namespace drowsel::testing
