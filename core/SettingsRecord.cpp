/*
 * Converts the settings record to its file bytes and back by walking settingsLayout, so both
 * directions follow the same offsets. Integers are assembled byte by byte, while texts and
 * reserved blocks are copied unchanged. Values are not checked for range on the way.
 */
#include "core/SettingsRecord.h"

#include <algorithm>
#include <cstring>

namespace drowsel {

// In a ten-character field "DROWSEL" gets three blanks after it, while a twelve-character text
// loses its last two.
void SettingsRecord::storeText(std::span<char> field, std::string_view text) {
    const std::size_t kept = std::min(text.size(), field.size());
    std::copy_n(text.begin(), kept, field.begin());
    std::fill(field.begin() + static_cast<std::ptrdiff_t>(kept), field.end(), ' ');
}

SettingsRecord decodeSettings(std::span<const std::uint8_t, settingsRecordSize> bytes) {
    SettingsRecord record;
    for (const auto& field : settingsLayout) {
        std::visit(
            [&](const auto& f) {
                using F = std::decay_t<decltype(f)>;
                if constexpr (std::is_same_v<F, Int16Field>) {
                    // Explicit shifts make the result independent of the host's byte order. The
                    // bytes FE FF form 0xFFFE, which becomes -2 as a signed value.
                    const auto value = static_cast<std::uint16_t>(bytes[f.offset] | (bytes[f.offset + 1] << 8));
                    record.*(f.member) = static_cast<std::int16_t>(value);
                } else {
                    auto& target = record.*(f.member);
                    // Reserved bytes come along too, so that reading and rewriting a file keeps
                    // them.
                    std::memcpy(target.data(), bytes.data() + f.offset, target.size());
                }
            },
            field);
    }
    return record;
}

SettingsBytes encodeSettings(const SettingsRecord& record) {
    SettingsBytes bytes{};
    for (const auto& field : settingsLayout) {
        std::visit(
            [&](const auto& f) {
                using F = std::decay_t<decltype(f)>;
                if constexpr (std::is_same_v<F, Int16Field>) {
                    const auto value = static_cast<std::uint16_t>(record.*(f.member));
                    bytes[f.offset] = static_cast<std::uint8_t>(value & 0xFF);
                    bytes[f.offset + 1] = static_cast<std::uint8_t>(value >> 8);
                } else {
                    const auto& source = record.*(f.member);
                    std::memcpy(bytes.data() + f.offset, source.data(), source.size());
                }
            },
            field);
    }
    return bytes;
}

// Matches the exact spelling, case included. Text and reserved fields are passed over, so
// "messageText" gives nullptr. The pointer leads into the constant table and stays valid.
const Int16Field* findInt16Field(std::string_view name) {
    for (const auto& field : settingsLayout)
        if (const auto* f = std::get_if<Int16Field>(&field); f && name == f->name) return f;
    return nullptr;
}

} // namespace drowsel
