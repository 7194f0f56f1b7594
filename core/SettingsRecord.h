#pragma once

// The 233-byte settings record: every setting of every saver, the message text and the password.
// It is stored byte for byte as the only record of DZ31.CFG. Integers are 16-bit signed, low byte
// first; texts are fixed-width CP437, blank-padded, without terminator.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace drowsel {

struct SettingsRecord {
    std::int16_t mirroredDelay = 0;
    std::int16_t mirroredDepth = 0;
    std::int16_t mirroredPattern1 = 0;
    std::int16_t mirroredPattern2 = 0;
    std::int16_t mirroredPattern3 = 0;
    std::int16_t mirroredPattern4 = 0;
    std::int16_t mirroredShape = 0; // 0 lines, 1 boxes
    std::int16_t mirroredPalette = 0;
    std::int16_t mirroredColorShift = 0;
    std::int16_t mirroredClearAfter = 0;
    std::int16_t mirroredColorFrequency = 0;
    std::int16_t mirroredQuarter = 0;
    std::int16_t mirroredHalf = 0;
    std::int16_t mirroredFull = 0;
    std::int16_t nightMoonDelay = 0;
    std::int16_t nightMoonShipRate = 0;
    std::int16_t nightMoonBuildingColor = 0;
    std::int16_t nightMoonStarRate = 0;
    std::int16_t nightMoonPlaneRate = 0;
    std::int16_t clockStyle = 0; // 1 analog, 2 digital
    std::int16_t circlesDelay = 0;
    std::int16_t circlesShipRate = 0;
    std::int16_t circlesRadius = 0;
    std::int16_t circlesShiftX = 0;
    std::int16_t circlesShiftY = 0;
    std::int16_t trigDelay = 0;
    std::int16_t trigPatternsPerClear = 0;
    std::int16_t trigMaxSize = 0;
    std::int16_t prismDelay = 0;
    std::int16_t prismColorRate = 0;
    std::int16_t prismShiftRate = 0;
    std::int16_t prismShipRate = 0;
    std::int16_t prismStep = 0;
    std::int16_t menagerieMaxShifts = 0;
    std::int16_t menagerieOrder = 0;     // 1 random, 0 sequential
    std::int16_t menagerieClearMode = 0; // 1 random, 2 sequential, 0 none
    std::int16_t menagerieDelay = 0;     // also paces every screen wipe
    std::int16_t squaresMaxShifts = 0;
    std::array<std::uint8_t, 2> reserved76{};
    std::int16_t squaresShipAllowed = 0;
    std::int16_t squaresClearRate = 0;
    std::int16_t squaresDelay = 0;
    std::int16_t spiralsCount = 0;
    std::int16_t spiralsMaxShifts = 0;
    std::int16_t menagerieShipEnabled = 0;
    std::int16_t menagerieShipInterval = 0;
    std::array<char, 80> messageText{};
    std::int16_t messageDelay = 0;
    std::array<char, 10> password{};
    std::int16_t passwordEnabled = 0;
    std::array<std::uint8_t, 37> reserved186{};
    std::int16_t spiralsDelay = 0; // far from the other Spirals fields, as the file has it
    std::int16_t sirenEnabled = 0;
    std::int16_t checkWord = 0;
    std::int16_t clockSize = 0; // 1 small, 2 large
    std::array<std::uint8_t, 2> reserved231{};

    // The text of a fixed-width field as stored, trailing blanks included.
    static std::string textOf(std::span<const char> field) { return std::string(field.begin(), field.end()); }
    // Stores `text` in a fixed-width field: cut to its width, padded with blanks.
    static void storeText(std::span<char> field, std::string_view text);
};

// The value the check word must hold; the shipped DZ31.CFG carries it.
constexpr std::int16_t settingsCheckValue = 0x3133; // "31"

constexpr std::size_t settingsRecordSize = 233;
using SettingsBytes = std::array<std::uint8_t, settingsRecordSize>;

// The file layout, described once: every field with its offset. The reader, the writer, the menus
// and the tests all go through this table.
struct Int16Field {
    const char* name;
    std::size_t offset;
    std::int16_t SettingsRecord::*member;
};
template <std::size_t Width> struct TextField {
    const char* name;
    std::size_t offset;
    std::array<char, Width> SettingsRecord::*member;
};
template <std::size_t Width> struct ReservedField {
    const char* name;
    std::size_t offset;
    std::array<std::uint8_t, Width> SettingsRecord::*member;
};
using SettingsField = std::variant<Int16Field, TextField<80>, TextField<10>, ReservedField<2>, ReservedField<37>>;

#define DROWSEL_INT(field, offset) Int16Field{#field, offset, &SettingsRecord::field}
inline constexpr std::array<SettingsField, 56> settingsLayout{{
    DROWSEL_INT(mirroredDelay, 0),
    DROWSEL_INT(mirroredDepth, 2),
    DROWSEL_INT(mirroredPattern1, 4),
    DROWSEL_INT(mirroredPattern2, 6),
    DROWSEL_INT(mirroredPattern3, 8),
    DROWSEL_INT(mirroredPattern4, 10),
    DROWSEL_INT(mirroredShape, 12),
    DROWSEL_INT(mirroredPalette, 14),
    DROWSEL_INT(mirroredColorShift, 16),
    DROWSEL_INT(mirroredClearAfter, 18),
    DROWSEL_INT(mirroredColorFrequency, 20),
    DROWSEL_INT(mirroredQuarter, 22),
    DROWSEL_INT(mirroredHalf, 24),
    DROWSEL_INT(mirroredFull, 26),
    DROWSEL_INT(nightMoonDelay, 28),
    DROWSEL_INT(nightMoonShipRate, 30),
    DROWSEL_INT(nightMoonBuildingColor, 32),
    DROWSEL_INT(nightMoonStarRate, 34),
    DROWSEL_INT(nightMoonPlaneRate, 36),
    DROWSEL_INT(clockStyle, 38),
    DROWSEL_INT(circlesDelay, 40),
    DROWSEL_INT(circlesShipRate, 42),
    DROWSEL_INT(circlesRadius, 44),
    DROWSEL_INT(circlesShiftX, 46),
    DROWSEL_INT(circlesShiftY, 48),
    DROWSEL_INT(trigDelay, 50),
    DROWSEL_INT(trigPatternsPerClear, 52),
    DROWSEL_INT(trigMaxSize, 54),
    DROWSEL_INT(prismDelay, 56),
    DROWSEL_INT(prismColorRate, 58),
    DROWSEL_INT(prismShiftRate, 60),
    DROWSEL_INT(prismShipRate, 62),
    DROWSEL_INT(prismStep, 64),
    DROWSEL_INT(menagerieMaxShifts, 66),
    DROWSEL_INT(menagerieOrder, 68),
    DROWSEL_INT(menagerieClearMode, 70),
    DROWSEL_INT(menagerieDelay, 72),
    DROWSEL_INT(squaresMaxShifts, 74),
    ReservedField<2>{"reserved76", 76, &SettingsRecord::reserved76},
    DROWSEL_INT(squaresShipAllowed, 78),
    DROWSEL_INT(squaresClearRate, 80),
    DROWSEL_INT(squaresDelay, 82),
    DROWSEL_INT(spiralsCount, 84),
    DROWSEL_INT(spiralsMaxShifts, 86),
    DROWSEL_INT(menagerieShipEnabled, 88),
    DROWSEL_INT(menagerieShipInterval, 90),
    TextField<80>{"messageText", 92, &SettingsRecord::messageText},
    DROWSEL_INT(messageDelay, 172),
    TextField<10>{"password", 174, &SettingsRecord::password},
    DROWSEL_INT(passwordEnabled, 184),
    ReservedField<37>{"reserved186", 186, &SettingsRecord::reserved186},
    DROWSEL_INT(spiralsDelay, 223),
    DROWSEL_INT(sirenEnabled, 225),
    DROWSEL_INT(checkWord, 227),
    DROWSEL_INT(clockSize, 229),
    ReservedField<2>{"reserved231", 231, &SettingsRecord::reserved231},
}};
#undef DROWSEL_INT

constexpr std::size_t fieldWidth(const SettingsField& field) {
    return std::visit(
        [](const auto& f) -> std::size_t {
            using F = std::decay_t<decltype(f)>;
            if constexpr (std::is_same_v<F, Int16Field>) {
                return 2;
            } else {
                return std::tuple_size_v<std::decay_t<decltype(SettingsRecord{}.*(f.member))>>;
            }
        },
        field);
}

constexpr std::size_t fieldOffset(const SettingsField& field) {
    return std::visit([](const auto& f) { return f.offset; }, field);
}

// The layout has no gaps and no overlaps and ends at byte 232.
constexpr bool layoutIsContiguous() {
    std::size_t next = 0;
    for (const auto& field : settingsLayout) {
        if (fieldOffset(field) != next) return false;
        next += fieldWidth(field);
    }
    return next == settingsRecordSize;
}
static_assert(layoutIsContiguous(), "the settings layout must cover bytes 0 to 232 exactly");

// The record from the file's bytes, and back; exact inverses of each other.
SettingsRecord decodeSettings(std::span<const std::uint8_t, settingsRecordSize> bytes);
SettingsBytes encodeSettings(const SettingsRecord& record);
// The integer field of that name, or nullptr (for the menus and tests).
const Int16Field* findInt16Field(std::string_view name);

} // namespace drowsel
