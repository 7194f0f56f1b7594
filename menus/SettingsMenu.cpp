/*
 * Runs any settings menu from its table of items. The frame is drawn once; then each pass of the
 * loop repaints labels and values, waits for a key and hands the chosen item's entry to the reader
 * for its kind. Readers write accepted input straight into the caller's record, so the next pass
 * shows it, while refused input leaves the record as it was. There is no cancel: Enter saves
 * whatever the record then holds and switches the screen mode.
 */
#include "menus/SettingsMenu.h"

#include "core/ConfigFile.h"
#include "display/BasicMath.h"
#include "display/BasicStrings.h"
#include "display/Machine.h"
#include "menus/MenuScreen.h"

#include <algorithm>

namespace drowsel {
namespace {

using menu_screen::printAt;

constexpr int labelColumn = 7;
constexpr int firstItemRow = 17;
constexpr int answerRow = 35, answerColumn = 10;
constexpr int typedTextRow = 37;
constexpr int saveReportRow = 41;
constexpr std::size_t numberFieldWidth = 7;
constexpr std::size_t answerWidth = 57; // wide enough to cover any prompt on the answer line
constexpr char maskCharacter = '*';

constexpr std::array<std::string_view, 4> instructions{
    "Select a setting to change using the letter next to it.",
    "Next, type in a new value and press [Enter]. For detailed",
    "explanations of the options, view the help file (Option",
    "O on the previous Menu). Note the limits in parentheses.",
};

// Merges the lambdas into one callable for std::visit. A new kind of entry without a lambda that
// takes it stops both visits below from compiling.
template <class... Visitors> struct Overloaded : Visitors... { using Visitors::operator()...; };
// Clang 14 does not deduce an aggregate's template arguments by itself.
template <class... Visitors> Overloaded(Visitors...) -> Overloaded<Visitors...>;

// Only lengthens: a text already at or over the width comes back whole, not cut.
std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

// Index 0 gives row 17. An item past the eighteenth would reach the answer line on row 35.
int rowOf(std::size_t index) { return firstItemRow + static_cast<int>(index); }

// Returns the text colour so that later passes can hand the same one to showExtras.
int drawFrame(Machine& machine, const SettingsMenu& menu) {
    machine.clearScreen();
    machine.setTextColour(menu_screen::drawFrameColour(machine));
    menu_screen::drawBox(machine, 2, 8, 62, 13);
    menu_screen::drawShadow(machine, 2, 8, 62, 13);
    machine.setTextColour(15);
    printAt(machine, 4, menu.titleColumn, menu.title);
    const int textColour = menu_screen::drawTextColour(machine);
    machine.setTextColour(textColour);
    for (std::size_t line = 0; line < instructions.size(); ++line)
        printAt(machine, 6 + static_cast<int>(line), 11, instructions[line], LineEnd::NewLine);
    printAt(machine, 11, 21, "** When done, press [Enter] to Exit **");
    return textColour;
}

// The loop runs through every choice even after a match, because the width is that of the longest
// text. A stored value that matches no choice shows as blanks of that width.
std::string shownLetterValue(const LetterEntry& entry, std::int16_t value) {
    std::size_t width = 0;
    std::string_view shown;
    for (const auto& choice : entry.choices) {
        width = std::max(width, choice.shown.size());
        if (choice.value == value) shown = choice.shown;
    }
    return padded(std::string(shown), width);
}

// The value as its item shows it, as wide as the item's longest value so that a shorter one leaves
// nothing of a longer one behind.
std::string shownValue(const SettingsRecord& settings, const ItemEntry& entry) {
    return std::visit(
        Overloaded{
            [&](const NumberEntry& number) {
                return padded(numberText(settings.*(number.field->member)) + " ", numberFieldWidth);
            },
            [&](const LetterEntry& letters) {
                return shownLetterValue(letters, settings.*(letters.field->member));
            },
            [&](const TextEntry& text) { return SettingsRecord::textOf(settings.*(text.field->member)); },
            [&](const PasswordEntry& password) {
                // The mask is as long as the field's size, the limit enterPassword tests against,
                // so it does not tell how many characters the password has.
                return std::string((settings.*(password.field->member)).size(), maskCharacter);
            },
        },
        entry);
}

void showItems(Machine& machine, const SettingsRecord& settings, const SettingsMenu& menu, int textColour) {
    for (std::size_t i = 0; i < menu.items.size(); ++i)
        printAt(machine, rowOf(i), labelColumn, menu.items[i].label, LineEnd::NewLine);
    // Values wait until all labels are printed, since a valueRow may put a value on another item's
    // row, where a later label could overwrite it.
    for (std::size_t i = 0; i < menu.items.size(); ++i) {
        const SettingsItem& item = menu.items[i];
        printAt(machine, item.valueRow != 0 ? item.valueRow : rowOf(i), item.valueColumn,
                shownValue(settings, item.entry));
    }
    if (menu.showExtras) menu.showExtras(machine, textColour);
}

void printAnswer(Machine& machine, bool accepted) {
    printAt(machine, answerRow, answerColumn,
            padded(accepted ? "Entry Accepted." : "Entry Out Of Range.", answerWidth), LineEnd::NewLine);
}

// The list of values narrows the range and does not replace it: a listed value outside the limits
// is still refused.
bool isAccepted(const NumberEntry& entry, std::int16_t highest, std::int16_t value) {
    if (value < entry.lowest || value > highest) return false;
    return entry.onlyValues.empty() || std::ranges::find(entry.onlyValues, value) != entry.onlyValues.end();
}

bool enterNumber(Machine& machine, SettingsRecord& settings, const NumberEntry& entry) {
    machine.locate(answerRow, answerColumn);
    std::int16_t highest = entry.highest;
    std::int16_t typed = 0;
    if (entry.highestIsField) {
        // Read at each prompt, so a limit changed earlier in the same visit to the menu already
        // counts.
        highest = settings.*(entry.highestIsField->member);
        machine.print(entry.prompt, LineEnd::StayOnLine);
        machine.printInteger(highest, LineEnd::StayOnLine);
        machine.print(")");
        machine.locate(answerRow, entry.inputColumn);
        typed = machine.inputInteger("");
    } else {
        typed = machine.inputInteger(entry.prompt);
    }
    // Must come before both writes, so that a refused number changes neither field.
    if (!isAccepted(entry, highest, typed)) return false;
    settings.*(entry.field->member) = typed;
    // Keeps the linked field at or below this one: after 25 is typed, a linked 40 becomes 25 and a
    // linked 10 stays.
    if (entry.loweredToFit) {
        std::int16_t& linked = settings.*(entry.loweredToFit->member);
        linked = std::min(linked, typed);
    }
    return true;
}

// Only a single letter counts: an empty line or a whole word such as "yes" is refused.
bool enterLetter(Machine& machine, SettingsRecord& settings, const LetterEntry& entry) {
    machine.locate(answerRow, answerColumn);
    // Only the typed side is upper-cased, so the letters in the choices table must be capitals to
    // match.
    const std::string typed = upperCased(machine.inputText(entry.prompt));
    for (const auto& choice : entry.choices) {
        if (typed == std::string(1, choice.letter)) {
            settings.*(entry.field->member) = choice.value;
            return true;
        }
    }
    return false;
}

// The length limit counts the line as typed, blanks included; the trimmed line is stored.
void enterText(Machine& machine, SettingsRecord& settings, const TextEntry& entry) {
    printAt(machine, answerRow, answerColumn, entry.prompt, LineEnd::NewLine);
    machine.locate(typedTextRow, 1);
    const std::string typed = machine.lineInput("");
    auto& field = settings.*(entry.field->member);
    // A line of blanks alone passes this test and is stored as an empty text.
    const bool fits = !typed.empty() && typed.size() <= field.size();
    if (fits) SettingsRecord::storeText(field, withoutSurroundingBlanks(typed));
    printAnswer(machine, fits);
    // A refused line may have run on over the next rows: erase every row it took.
    const int columns = machine.textColumns();
    // Rounds up to whole rows. With 80 columns, 80 characters take one row and 81 take two; an
    // empty line works out at 0 and is raised to 1.
    const int rowsTyped = std::max(1, static_cast<int>((typed.size() + columns - 1) / columns));
    for (int row = typedTextRow; row < typedTextRow + rowsTyped; ++row)
        printAt(machine, row, 1, std::string(static_cast<std::size_t>(columns), ' '));
}

bool enterPassword(Machine& machine, SettingsRecord& settings, const PasswordEntry& entry) {
    machine.locate(answerRow, answerColumn);
    const std::string typed = machine.lineInput(entry.prompt, Echo::Masked);
    const std::string_view password = withoutSurroundingBlanks(typed);
    auto& field = settings.*(entry.field->member);
    // Unlike enterText, the limits apply after trimming, so blanks alone are refused and outer
    // blanks do not use up the length.
    if (password.empty() || password.size() > field.size()) return false;
    SettingsRecord::storeText(field, password);
    return true;
}

// enterText prints its own verdict, before it erases the typed rows; the other readers return
// theirs to be printed here.
void runEntry(Machine& machine, SettingsRecord& settings, const ItemEntry& entry) {
    std::visit(
        Overloaded{
            [&](const NumberEntry& number) { printAnswer(machine, enterNumber(machine, settings, number)); },
            [&](const LetterEntry& letters) {
                printAnswer(machine, enterLetter(machine, settings, letters));
            },
            [&](const TextEntry& text) { enterText(machine, settings, text); },
            [&](const PasswordEntry& password) {
                printAnswer(machine, enterPassword(machine, settings, password));
            },
        },
        entry);
}

// The item of a key: its letter, A for the first item; nullptr for any other key.
const SettingsItem* itemOfKey(const SettingsMenu& menu, const std::string& key) {
    // 'C' gives index 2, the third item. Case is not folded here: 'a' gives 32, past the end of
    // any menu of up to 32 items.
    if (key.size() != 1 || key[0] < 'A') return nullptr;
    const auto index = static_cast<std::size_t>(key[0] - 'A');
    return index < menu.items.size() ? &menu.items[index] : nullptr;
}

// A failed save has printed why; the message stays until a key, since the screen is cleared next.
void leave(Machine& machine, const SettingsRecord& settings) {
    machine.locate(saveReportRow, 1);
    if (!saveSettings(machine, settings)) {
        machine.print("Press any key to go on.", LineEnd::StayOnLine);
        menu_screen::waitForKey(machine);
    }
    // Reached whether or not the save worked; after a failed one the changes remain in the
    // caller's record.
    machine.clearScreen();
    machine.selectMode(ScreenMode::Mode12);
    machine.setTextGrid(30);
}

} // namespace

void runSettingsMenu(Machine& machine, SettingsRecord& settings, const SettingsMenu& menu) {
    const int textColour = drawFrame(machine, menu);
    for (;;) {
        // All values are repainted, not just the one edited, because a number entry may also have
        // lowered a linked field.
        showItems(machine, settings, menu, textColour);
        const std::string key = menu_screen::waitForKey(machine);
        if (key == keys::enter) break;
        // A key without an item changes nothing and only leads to another repaint.
        if (const SettingsItem* item = itemOfKey(menu, key)) runEntry(machine, settings, item->entry);
    }
    leave(machine, settings);
}

} // namespace drowsel
