/*
 * Maps the main menu's letters to the procedures that run the savers, as one fixed table that
 * lookups search by letter.
 */
#include "savers/SaverTable.h"

#include "savers/CrazyCircles.h"
#include "savers/Menagerie.h"
#include "savers/MirroredII.h"
#include "savers/NightMoon.h"
#include "savers/Razaduz.h"
#include "savers/ScreenMessage.h"
#include "savers/Spirals.h"
#include "savers/Squares.h"
#include "savers/TimeDisplay.h"
#include "savers/TrigonometryII.h"

namespace drowsel {

const std::array<SaverEntry, 10>& saverTable() {
    // Built once, on the first call, so the pointers findSaver returns into it stay valid until
    // the program ends.
    static const std::array<SaverEntry, 10> table{{
        {'A', "Mirrored II", runMirroredII},
        {'B', "Menagerie", runMenagerie},
        {'C', "Night Moon", runNightMoon},
        {'D', "Crazy Circles III", runCrazyCircles},
        {'E', "Time Display", runTimeDisplay},
        {'F', "Trigonometry II", runTrigonometryII},
        {'G', "Spirals", runSpirals},
        {'H', "Squares", runSquares},
        {'I', "Screen Message", runScreenMessage},
        {'J', "Razaduz Uziru RO", runRazaduz},
    }};
    return table;
}

// Compares letters exactly, so 'a' finds nothing although 'A' is there.
const SaverEntry* findSaver(char letter) {
    for (const auto& saver : saverTable())
        if (saver.letter == letter) return &saver;
    return nullptr;
}

} // namespace drowsel
