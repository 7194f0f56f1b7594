// The ten saver settings menus: one table of items each, run by the settings menu engine.
#include "display/Machine.h"
#include "menus/MenuScreen.h"
#include "menus/SettingsMenu.h"

namespace drowsel {
namespace {

// The Mirrored II mirror switches show "No" wider than its other yes/no items.
constexpr std::array<LetterChoice, 2> yesOrNoWide{{{'Y', 1, "Yes    "}, {'N', 0, "No       "}}};
// Both texts are padded to nine characters, so either one covers the other completely when printed
// in the same place. The stored values are the same as in yesOrNoWide.
constexpr std::array<LetterChoice, 2> squaresYesOrNo{{{'Y', 1, "Yes      "}, {'N', 0, "No       "}}};
// Zero is a real choice here, Lines, and does not mean that something is switched off.
constexpr std::array<LetterChoice, 2> linesOrBoxes{{{'L', 0, "Lines    "}, {'B', 1, "Boxes    "}}};
// Sequential is stored as 0 here but as 2 in clearRoutines, where 0 is None. The two tables are
// therefore not interchangeable, although they share letters and texts.
constexpr std::array<LetterChoice, 2> randomOrSequential{{{'R', 1, "Random    "}, {'S', 0, "Sequential"}}};
constexpr std::array<LetterChoice, 3> clearRoutines{
    {{'R', 1, "Random    "}, {'S', 2, "Sequential"}, {'N', 0, "None      "}}};
// The stored values start at 1, here and in smallOrLarge, so no letter of either table stores 0.
constexpr std::array<LetterChoice, 2> analogOrDigital{{{'A', 1, "Analog "}, {'D', 2, "Digital"}}};
constexpr std::array<LetterChoice, 2> smallOrLarge{{{'S', 1, "Small  "}, {'L', 2, "Large  "}}};
// The shift items also carry the limits 1 to 7, which alone would admit 2, 4 and 6; this list
// names the values that count.
constexpr std::array<std::int16_t, 4> shiftIntervals{1, 3, 5, 7};

// Items B and K are tied together. K takes its upper limit from mirroredDepth instead of a fixed
// number, and B names mirroredColorFrequency as the field to lower to fit. With a depth of 12, for
// example, a frequency of 20 would lie outside K's range. K's prompt stops after "(1 to" because
// the limit is a field's value, and K gives its own input column. Number items use column 69 and
// letter items column 70.
constexpr std::array<SettingsItem, 14> mirroredItems{{
    numberItem("A) Mirrored Delay Value (1 to 32000)", 69, "mirroredDelay", "Enter New Mirror Delay Value ",
               1, 32000),
    {"B) Depth of Pattern (10 to 30)", 69,
     NumberEntry{.field = int16Field("mirroredDepth"),
                 .prompt = "Enter New Depth of Pattern ",
                 .lowest = 10,
                 .highest = 30,
                 .loweredToFit = int16Field("mirroredColorFrequency")}},
    letterItem("C) Use Pattern #1 (Controls Plotting) (Y/N)", 70, "mirroredPattern1",
               "Use Pattern One (Y/N) ", yesOrNo),
    letterItem("D) Use Pattern #2 (Controls Plotting) (Y/N)", 70, "mirroredPattern2",
               "Use Pattern Two (Y/N) ", yesOrNo),
    letterItem("E) Use Pattern #3 (Controls Plotting) (Y/N)", 70, "mirroredPattern3",
               "Use Pattern Three (Y/N) ", yesOrNo),
    letterItem("F) Use Pattern #4 (Controls Plotting) (Y/N)", 70, "mirroredPattern4",
               "Use Pattern Four (Y/N) ", yesOrNo),
    letterItem("G) Use Lines or Boxes (L/B)", 70, "mirroredShape", "Use Lines or Boxes (L/B) ", linesOrBoxes),
    numberItem("H) Palette to Use (1 to 6)", 69, "mirroredPalette", "Enter Palette To Use (1 to 6) ", 1, 6),
    numberItem("I) Frequency of Color Shift (>1 Per Line) (1 to 255)", 69, "mirroredColorShift",
               "Enter Color Shift Frequency (1 to 255) ", 1, 255),
    // The prompt's range text differs from the limits, which the label states.
    numberItem("J) Clear Screen after How Many Patterns (0 to 32000)", 69, "mirroredClearAfter",
               "Enter Screen Clear Frequency (1 to 30000) ", 0, 32000),
    {"K) Frequency of Color (<1 Per Line) (1 to Depth of Pattern)", 69,
     NumberEntry{.field = int16Field("mirroredColorFrequency"),
                 .prompt = "Enter Color Frequency (1 to",
                 .lowest = 1,
                 .highestIsField = int16Field("mirroredDepth"),
                 .inputColumn = 52}},
    letterItem("L) Use Quarter Mirror (Plot Range) (Y/N)", 70, "mirroredQuarter", "Use Quarter Mirror (Y/N) ",
               yesOrNoWide),
    letterItem("M) Use Half Mirror (Plot Range) (Y/N)", 70, "mirroredHalf", "Use Half Mirror (Y/N) ",
               yesOrNoWide),
    letterItem("N) Use Full Mirror (Plot Range) (Y/N)", 70, "mirroredFull", "Use Full Mirror (Y/N) ",
               yesOrNoWide),
}};

// Letter items sit one column to the right of the number items, as in the Mirrored II table. B and
// C both offer R and S but need different choice tables, since S is stored as 0 for the order and
// as 2 for the clear mode. D accepts 0, which its label defines as off, while the delay starts at
// 1.
constexpr std::array<SettingsItem, 4> menagerieItems{{
    numberItem("A) Menagerie Delay Value (1 to 32000)", 68, "menagerieDelay",
               "Enter New Menagerie Delay Value ", 1, 32000),
    letterItem("B) Random or Sequential Saver Display (R/S)", 69, "menagerieOrder",
               "Use Random or Sequential Saver Display (R/S) ", randomOrSequential),
    letterItem("C) Random, Sequential, or No Screen Clear Routines (R/S/N)", 69, "menagerieClearMode",
               "Use Random, Sequential, or No Screen Clear (R/S/N) ", clearRoutines),
    numberItem("D) Maximum Random Palette Shifts (0 to 32000) (0 = Off)", 68, "menagerieMaxShifts",
               "Enter Maximum Random Palette Shifts ", 0, 32000),
}};

// In items B to E 0 is a valid entry that the labels define as random, so their lower limit is 0
// and not 1. The samples that B's label and prompt refer to are not part of this table;
// showBuildingColourSamples draws them and is attached to this menu in the menus table.
constexpr std::array<SettingsItem, 5> nightMoonItems{{
    numberItem("A) Night Moon Delay Value (1 to 32000)", 68, "nightMoonDelay",
               "Enter New Night Moon Delay Value ", 1, 32000),
    numberItem("B) Building Color (0 [0=random] to 15, see samples below)", 68, "nightMoonBuildingColor",
               "Enter New Building Color (See Samples)", 0, 15),
    numberItem("C) Falling Star appearance rate (0 [0=random] to 32000)", 68, "nightMoonStarRate",
               "Enter New Falling Star Rate", 0, 32000),
    numberItem("D) Space Ship appearance rate (0 [0=random] to 32000)", 68, "nightMoonShipRate",
               "Enter New Space Ship Appearance Rate", 0, 32000),
    numberItem("E) Airplane appearance rate (0 [0=random] to 32000)", 68, "nightMoonPlaneRate",
               "Enter New Airplane Appearance Rate", 0, 32000),
}};

// Items C and D give both a range and a list: 4 lies between 1 and 7 but is not in shiftIntervals.
// A rate of 0 in E means off, whereas the same entry in the Night Moon menu means random, so the
// labels cannot be shared.
constexpr std::array<SettingsItem, 5> circlesItems{{
    numberItem("A) Crazy Circles III Delay Value (1 to 32000)", 68, "circlesDelay",
               "Enter New Crazy Circles III Delay Value ", 1, 32000),
    numberItem("B) Circle Radius (1 to 50)", 68, "circlesRadius", "Enter New Circle Radius ", 1, 50),
    {"C) X Axis Shift Interval (1, 3, 5, or 7)", 68,
     NumberEntry{.field = int16Field("circlesShiftX"),
                 .prompt = "Enter New X Axis Shift Interval ",
                 .lowest = 1,
                 .highest = 7,
                 .onlyValues = shiftIntervals}},
    {"D) Y Axis Shift Interval (1, 3, 5, or 7)", 68,
     NumberEntry{.field = int16Field("circlesShiftY"),
                 .prompt = "Enter New Y Axis Shift Interval ",
                 .lowest = 1,
                 .highest = 7,
                 .onlyValues = shiftIntervals}},
    numberItem("E) Space Ship appearance rate (0 [0=Off] to 32000)", 68, "circlesShipRate",
               "Enter New Space Ship Appearance Rate ", 0, 32000),
}};

// A choice is found by its letter and not by its place: B's label says L/S while smallOrLarge
// lists S first, and L still stands for 2.
constexpr std::array<SettingsItem, 2> timeDisplayItems{{
    letterItem("A) Use Analog or Digital Display (A/D)", 68, "clockStyle",
               "Use Analog or Digital Display (A/D) ", analogOrDigital),
    letterItem("B) Use Large or Small Clock (L/S)", 68, "clockSize", "Use Large or Small Clock (L/S) ",
               smallOrLarge),
}};

// B starts at 1, so this saver's clear setting has no 0 entry, unlike item J of Mirrored II and
// item B of Squares.
constexpr std::array<SettingsItem, 3> trigonometryItems{{
    numberItem("A) Trigonometry II Delay Value (1 to 32000)", 68, "trigDelay",
               "Enter New Trigonometry II Delay Value ", 1, 32000),
    numberItem("B) Number of Patterns Before Screen Clear (1 to 32000)", 68, "trigPatternsPerClear",
               "Enter Number of Patterns to Plot Before Screen Clear ", 1, 32000),
    numberItem("C) Maximum Size of Patterns (10 to 300)", 68, "trigMaxSize",
               "Enter Maximum Size of Patterns ", 10, 300),
}};

// The limit of 100 palette shifts is far below the 32000 of the similar Menagerie and Squares
// items; 0 means none.
constexpr std::array<SettingsItem, 3> spiralsItems{{
    numberItem("A) Spirals Delay Value (1 to 32000)", 68, "spiralsDelay", "Enter New Spirals Delay Value ", 1,
               32000),
    numberItem("B) Number of Small Spiral Patterns (1 to 32000)", 68, "spiralsCount",
               "Enter Number of Small Spiral Patterns ", 1, 32000),
    numberItem("C) Maximum Palette Shifts (0 [0=none] to 100)", 68, "spiralsMaxShifts",
               "Enter Maximum Number of Palette Shifts ", 0, 100),
}};

// Both 0 entries, in B and C, mean off. D uses its own yes/no table, whose two texts have equal
// width, and keeps the letter column one to the right of the numbers.
constexpr std::array<SettingsItem, 4> squaresItems{{
    numberItem("A) Squares Delay Value (1 to 32000)", 68, "squaresDelay", "Enter New Squares Delay Value ", 1,
               32000),
    numberItem("B) Screen Clearing Rate (every 0 [0=Off] to 32000 patterns)", 68, "squaresClearRate",
               "Enter Squares Screen Clearing Rate ", 0, 32000),
    numberItem("C) Maximum Number of Palette Shifts (0 [0=Off] to 32000)", 68, "squaresMaxShifts",
               "Enter Maximum No. of Palette Shifts ", 0, 32000),
    letterItem("D) Allow Space Ship Appearance (Y/N)", 69, "squaresShipAllowed",
               "Allow Space Ship Appearance (Y/N) ", squaresYesOrNo),
}};

// The message may fill a whole 80-column line, so its item uses column 1; from column 68 only 13
// characters would fit. The length 80 stands in the field type, the label and the prompt, and all
// three have to change together.
constexpr std::array<SettingsItem, 2> screenMessageItems{{
    numberItem("A) Screen Message Delay Value (1 to 32000)", 68, "messageDelay",
               "Enter New Screen Message Delay Value ", 1, 32000),
    {"B) Screen Message Text (1 to 80 Characters, Displayed Below)", 1,
     TextEntry{.field = textField<80>("messageText"),
               .prompt = "Enter a New Screen Message (1 to 80 Characters) "},
     20},
}};

// B is the only number in these saver menus that may be negative, so its field has to be signed.
// In C and E 0 means off, while D starts at 1.
constexpr std::array<SettingsItem, 5> prismItems{{
    numberItem("A) Palette Prism Delay Value (1 to 32000)", 68, "prismDelay",
               "Enter New Palette Prism Delay Value ", 1, 32000),
    numberItem("B) Rate of Color Change (-30 to 30 Lines)", 68, "prismColorRate",
               "Enter Rate Of Color Change ", -30, 30),
    numberItem("C) Palette Shift Rate (every 0 [0=Off] to 32000 sweeps)", 68, "prismShiftRate",
               "Enter New Palette Shift Rate ", 0, 32000),
    numberItem("D) Step Size (Skips Between Line Plots) (1 to 20)", 68, "prismStep", "Enter New Step Size ",
               1, 20),
    numberItem("E) Space Ship Appearance Rate (0 [0=Off] to 32000)", 68, "prismShipRate",
               "Enter Space Ship Appearance Rate ", 0, 32000),
}};

// The colours 1 to 15, each number printed in its own colour; 0 (a random colour) has no sample.
void showBuildingColourSamples(Machine& machine, int textColour) {
    // One-digit numbers are 3 columns apart and two-digit ones 4, which leaves two blanks after
    // each: 9 stands at 31 and 10 at 34, then 11 at 38. There has to be one column for each colour
    // from 1 to 15.
    constexpr std::array<int, 15> sampleColumns{7, 10, 13, 16, 19, 22, 25, 28, 31, 34, 38, 42, 46, 50, 54};
    menu_screen::printAt(machine, 24, 7, "Building Color Samples:");
    for (int colour = 1; colour <= 15; ++colour) {
        machine.setTextColour(colour);
        // Colours count from 1 and the array from 0, so colour 10 reads entry 9, column 34. Only
        // the last number ends its line; the others leave the cursor on the row.
        menu_screen::printAt(machine, 25, sampleColumns[static_cast<std::size_t>(colour - 1)],
                             std::to_string(colour), colour == 15 ? LineEnd::NewLine : LineEnd::StayOnLine);
    }
    // The loop ends with colour 15 set; without this, whatever the menu prints next would be white
    // instead of in its own text colour.
    machine.setTextColour(textColour);
}

// The order is part of the interface: the options menu turns the letters C to L into the indexes 0
// to 9. An entry inserted in the middle would shift every later letter to the wrong menu, so the
// options menu's lines and its letter range have to change along with this table. Night Moon alone
// brings a function that draws something extra.
constexpr std::array<SettingsMenu, 10> menus{{
    {"** Mirrored II Saver Settings Menu. **", 21, mirroredItems},
    {"** Menagerie Saver Settings Menu. **", 22, menagerieItems},
    {"** Night Moon Saver Settings Menu **", 22, nightMoonItems, showBuildingColourSamples},
    {"** Crazy Circles III Saver Settings Menu. **", 18, circlesItems},
    {"** Time Display Saver Settings Menu **", 21, timeDisplayItems},
    {"** Trigonometry II Saver Settings Menu. **", 19, trigonometryItems},
    {"** Spirals Saver Settings Menu. **", 22, spiralsItems},
    {"** Squares Saver Settings Menu. **", 23, squaresItems},
    {"** Screen Message Saver Settings Menu **", 20, screenMessageItems},
    {"** Palette Prism Saver Settings Menu. **", 22, prismItems},
}};

} // namespace

// Returns a reference to the constant table itself, which lives as long as the program, so callers
// may keep references to its entries. Indexing with [] is unchecked, and a caller has to stay
// within 0 to 9.
const std::array<SettingsMenu, 10>& saverSettingsMenus() { return menus; }

} // namespace drowsel
