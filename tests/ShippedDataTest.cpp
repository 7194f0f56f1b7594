/*
 * Compares what the generator makes in memory with the files kept under data/, byte for byte, and
 * then decodes the generated settings to check two fields. A change to the generator therefore
 * fails here until the files are made again.
 */
#include "core/ConfigFile.h"
#include "core/SettingsRecord.h"
#include "tools/makedata/ShippedData.h"

#include <fstream>
#include <gtest/gtest.h>

namespace drowsel {
namespace {

TEST(ShippedData, FilesInTheRepositoryAreExactlyWhatTheGeneratorMakes) {
    const std::filesystem::path data = std::filesystem::path(DROWSEL_SOURCE_DIR) / "data";
    for (const auto& [name, bytes] : makeShippedData()) {
        std::ifstream in(data / name, std::ios::binary);
        ASSERT_TRUE(in) << name << " is missing from data/: run drowsel-makedata data";
        // Without the extra parentheses round the first iterator this would declare a function.
        const Bytes shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_TRUE(shipped == bytes) << name << " differs from the generator's output: run drowsel-makedata data";
    }
}

TEST(ShippedData, SettingsCarryTheCheckValueWithProtectionOff) {
    const auto files = makeShippedData();
    const Bytes& bytes = files.at(configFileName);
    // The fixed-size span below needs exactly this many bytes, so a wrong size must stop the test
    // first.
    ASSERT_EQ(bytes.size(), settingsRecordSize);
    const SettingsRecord record = decodeSettings(std::span<const std::uint8_t, settingsRecordSize>(bytes.data(), settingsRecordSize));
    EXPECT_EQ(record.checkWord, settingsCheckValue);
    EXPECT_EQ(record.passwordEnabled, 0);
}

} // namespace
} // namespace drowsel
