/*
 * Builds the default settings in memory, without reading a file. It starts from a record whose
 * members are all zero and assigns the settings one by one; the reserved blocks are left at zero.
 * Fields that hold a choice use the codes noted beside them in SettingsRecord.
 */
#include "core/ShippedSettings.h"

namespace drowsel {

SettingsRecord shippedSettings() {
    SettingsRecord s;
    s.mirroredDelay = 1000;
    s.mirroredDepth = 20;
    s.mirroredPattern1 = 1;
    s.mirroredPattern2 = 1;
    s.mirroredPattern3 = 1;
    s.mirroredPattern4 = 1;
    s.mirroredShape = 0;
    s.mirroredPalette = 1;
    s.mirroredColorShift = 10;
    s.mirroredClearAfter = 8;
    s.mirroredColorFrequency = 5;
    s.mirroredQuarter = 1;
    s.mirroredHalf = 1;
    s.mirroredFull = 1;
    s.nightMoonDelay = 2000;
    s.nightMoonShipRate = 0;
    s.nightMoonBuildingColor = 0;
    s.nightMoonStarRate = 0;
    s.nightMoonPlaneRate = 0;
    s.clockStyle = 1;
    s.circlesDelay = 3000;
    s.circlesShipRate = 20;
    s.circlesRadius = 20;
    s.circlesShiftX = 3;
    s.circlesShiftY = 5;
    s.trigDelay = 12000;
    s.trigPatternsPerClear = 20;
    s.trigMaxSize = 150;
    s.prismDelay = 3000;
    s.prismColorRate = 3;
    s.prismShiftRate = 10;
    s.prismShipRate = 25;
    s.prismStep = 4;
    s.menagerieMaxShifts = 20;
    // Random order, and below it random clearing: in both fields 1 stands for random, but
    // sequential is 0 here and 2 there.
    s.menagerieOrder = 1;
    s.menagerieClearMode = 1;
    s.menagerieDelay = 400;
    s.squaresMaxShifts = 10;
    s.squaresShipAllowed = 1;
    s.squaresClearRate = 30;
    s.squaresDelay = 3000;
    s.spiralsCount = 20;
    s.spiralsMaxShifts = 5;
    s.menagerieShipEnabled = 1;
    s.menagerieShipInterval = 5;
    // storeText fills the rest of the 80 characters with blanks; the zero bytes the field starts
    // with would not be removed by blank trimming.
    SettingsRecord::storeText(s.messageText, "Drowsel Version 3.1 - the screen is only sleeping");
    s.messageDelay = 800;
    SettingsRecord::storeText(s.password, "");
    s.passwordEnabled = 0;
    s.spiralsDelay = 300;
    s.sirenEnabled = 1;
    // Without this value runPasswordCheck would end the program, even with protection off.
    s.checkWord = settingsCheckValue;
    s.clockSize = 2;
    return s;
}

} // namespace drowsel
