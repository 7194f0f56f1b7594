#include "savers/shared/Waits.h"

#include "core/SettingsRecord.h"
#include "display/Machine.h"

namespace drowsel {

void fullWait(Machine& machine, const SettingsRecord& settings) {
    machine.delayLoop(settings.menagerieDelay);
}

// Integer division truncates towards zero as BASIC's \ does, so a negative delay waits nothing too.
void halfWait(Machine& machine, const SettingsRecord& settings) {
    machine.delayLoop(settings.menagerieDelay / 2);
}

} // namespace drowsel
