/*
 * Pins how the settings record maps to its fixed byte array. Patterned bytes go through
 * decodeSettings and are looked up by field, hand-set fields go through encodeSettings and are
 * looked up by offset, and a round trip ties the two directions together. The last test covers the
 * blank padding that text fields rely on.
 */
#include "core/SettingsRecord.h"

#include <gtest/gtest.h>

namespace drowsel {
namespace {

TEST(SettingsRecord, FieldsSitAtTheirFileOffsets) {
    SettingsBytes bytes{};
    // 7 is odd, so 256 neighbouring offsets all get different bytes, and a field read from the
    // wrong place shows.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
    const SettingsRecord record = decodeSettings(bytes);
    // Low byte first: offset 223 holds the low byte of spiralsDelay, 224 its high byte.
    EXPECT_EQ(static_cast<std::uint16_t>(record.spiralsDelay), (224 * 7 + 1) % 256 * 256 + (223 * 7 + 1) % 256);
    EXPECT_EQ(static_cast<std::uint16_t>(record.mirroredDelay), 8 * 256 + 1);
    EXPECT_EQ(static_cast<std::uint8_t>(record.messageText[0]), (92 * 7 + 1) % 256);
    // The last of ten password characters; a shifted or shorter field would miss offset 183.
    EXPECT_EQ(static_cast<std::uint8_t>(record.password[9]), (183 * 7 + 1) % 256);
    EXPECT_EQ(record.reserved186[36], (222 * 7 + 1) % 256);
}

TEST(SettingsRecord, EncodingIsTheExactInverseOfDecoding) {
    SettingsBytes bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(255 - i);
    EXPECT_EQ(encodeSettings(decodeSettings(bytes)), bytes);
}

TEST(SettingsRecord, NegativeValuesAreTwosComplementLowByteFirst) {
    SettingsRecord record;
    record.prismColorRate = -30;
    record.checkWord = -32768;
    const auto bytes = encodeSettings(record);
    // -30 is FFE2h as a 16-bit value, so E2h comes first.
    EXPECT_EQ(bytes[58], 0xE2);
    EXPECT_EQ(bytes[59], 0xFF);
    EXPECT_EQ(bytes[227], 0x00);
    EXPECT_EQ(bytes[228], 0x80);
}

TEST(SettingsRecord, StoredTextIsCutOrPaddedWithBlanks) {
    SettingsRecord record;
    SettingsRecord::storeText(record.password, "hello");
    EXPECT_EQ(SettingsRecord::textOf(record.password), "hello     ");
    SettingsRecord::storeText(record.password, "abcdefghijklmno");
    EXPECT_EQ(SettingsRecord::textOf(record.password), "abcdefghij");
}

} // namespace
} // namespace drowsel
