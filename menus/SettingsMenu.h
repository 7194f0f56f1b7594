#pragma once

// The settings menus: ten for the savers and one for the password, all run by one engine from a
// table of items per menu. An item is a lettered line with its current value; its letter asks for a
// new value, which is tested against the item's limits and stored in the record at once or refused.
// Enter leaves the menu, saving the whole record.

#include "core/SettingsRecord.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

namespace drowsel {

class Machine;

// The layout's field of that kind and name; a misspelt name does not compile.
template <typename Field> consteval const Field* layoutField(std::string_view name) {
    for (const auto& field : settingsLayout)
        if (std::holds_alternative<Field>(field) && std::string_view(std::get<Field>(field).name) == name)
            return &std::get<Field>(field);
    throw "no field of that kind and name";
}
consteval const Int16Field* int16Field(std::string_view name) { return layoutField<Int16Field>(name); }
template <std::size_t Width> consteval const TextField<Width>* textField(std::string_view name) {
    return layoutField<TextField<Width>>(name);
}

// A whole number typed at a prompted input, accepted from `lowest` to `highest`.
struct NumberEntry {
    const Int16Field* field = nullptr;
    std::string_view prompt;
    std::int16_t lowest = 0;
    std::int16_t highest = 0;
    // When not empty, the only values accepted.
    std::span<const std::int16_t> onlyValues{};
    // When set, the upper limit is this field's current value instead of `highest`; the prompt is
    // printed followed by the limit and ")", and the input's "? " stands at `inputColumn`.
    const Int16Field* highestIsField = nullptr;
    int inputColumn = 0;
    // When set, this field is lowered to the accepted value when it lies above it.
    const Int16Field* loweredToFit = nullptr;
};

// A letter typed at a prompted input; each letter stores its number and is shown by its text.
struct LetterChoice {
    char letter;
    std::int16_t value;
    std::string_view shown;
};
struct LetterEntry {
    const Int16Field* field = nullptr;
    std::string_view prompt;
    std::span<const LetterChoice> choices;
};

// A whole line typed under a prompt of its own, stored trimmed (the Screen Message text).
struct TextEntry {
    const TextField<80>* field = nullptr;
    std::string_view prompt;
};

// A password typed with masked echo; shown masked, never as it is.
struct PasswordEntry {
    const TextField<10>* field = nullptr;
    std::string_view prompt;
};

// The yes/no choice as most menus show it.
inline constexpr std::array<LetterChoice, 2> yesOrNo{{{'Y', 1, "Yes    "}, {'N', 0, "No     "}}};

using ItemEntry = std::variant<NumberEntry, LetterEntry, TextEntry, PasswordEntry>;

// One lettered line of a menu: its letter is A for the first item, B for the next and so on, and its
// row is 16 plus its position.
struct SettingsItem {
    std::string_view label;
    int valueColumn;
    ItemEntry entry;
    int valueRow = 0; // 0: the value stands on the item's own row
};

consteval SettingsItem numberItem(std::string_view label, int valueColumn, std::string_view field,
                                  std::string_view prompt, std::int16_t lowest, std::int16_t highest) {
    return {label, valueColumn,
            NumberEntry{.field = int16Field(field), .prompt = prompt, .lowest = lowest, .highest = highest}};
}

consteval SettingsItem letterItem(std::string_view label, int valueColumn, std::string_view field,
                                  std::string_view prompt, std::span<const LetterChoice> choices) {
    return {label, valueColumn,
            LetterEntry{.field = int16Field(field), .prompt = prompt, .choices = choices}};
}

struct SettingsMenu {
    std::string_view title;
    int titleColumn;
    std::span<const SettingsItem> items;
    // Drawn after the values on every pass, in the menu's text colour; may be empty.
    void (*showExtras)(Machine& machine, int textColour) = nullptr;
};

// Runs one settings menu until Enter, saves the record, and leaves mode 12 with the 80x30 grid.
void runSettingsMenu(Machine& machine, SettingsRecord& settings, const SettingsMenu& menu);

// The ten saver settings menus, in the order of the options menu's letters C to L.
const std::array<SettingsMenu, 10>& saverSettingsMenus();

// The password settings: protection on or off, a new password, the siren.
void runPasswordSettings(Machine& machine, SettingsRecord& settings);

} // namespace drowsel
