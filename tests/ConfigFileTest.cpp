/*
 * Tests how the settings file is loaded and saved, using a real temporary directory as the disk of
 * a TestMachine. A test prepares the file or the record, calls loadSettings or saveSettings inside
 * t.run, and then looks at the exit status, the file's bytes or the text screen. A run whose body
 * simply returns is expected to give -1, and one that a bad file ends gives exit_status::fatal.
 * Records are compared in encoded form, so a difference in one byte is enough to fail.
 */
#include "core/ConfigFile.h"
#include "core/ShippedSettings.h"
#include "tests/support/TestMachine.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace drowsel::testing {
namespace {

// The stream closes on return, so the bytes are in the file before the machine opens it.
void writeFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file that can't be opened reads as empty, so this can't tell a missing file from an empty one.
// Ask std::filesystem::exists for that.
Bytes readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

Bytes shippedBytes() {
    const auto bytes = encodeSettings(shippedSettings());
    return Bytes(bytes.begin(), bytes.end());
}

// Rows count from 1 and the lines from 0. Row 0 turns into a huge index, which at() refuses just
// as it does a row past the end.
std::string screenLine(Machine& machine, int row) { return screenLines(machine).at(static_cast<std::size_t>(row - 1)); }

struct BadFileCase {
    // Becomes the end of the test's name, so it must be unique and hold no spaces or punctuation.
    const char* name;
    std::optional<std::size_t> length; // nothing: no file at all
    bool fileRemains;
    const char* firstLine;
};

class ConfigFileLoad : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(ConfigFileLoad, BadFileWarnsEndsAndLeavesTheRightFileBehind) {
    const auto& param = GetParam();
    TemporaryDirectory directory;
    const auto path = directory.path / configFileName;
    Bytes original;
    // A length of 0 still creates a file, while no length leaves the directory empty. That is what
    // separates the Empty case from the Missing one.
    if (param.length) {
        original.assign(*param.length, 0x41);
        writeFile(path, original);
    }
    TestMachine t(directory.path);
    SettingsRecord settings;
    EXPECT_EQ(t.run([&](Machine& m) { loadSettings(m, settings); }), exit_status::fatal);
    // rfind from position 0 can match only at the start, so 0 means that the row begins with
    // firstLine. The rest of the row is free.
    EXPECT_EQ(screenLine(t.machine, 1).rfind(param.firstLine, 0), 0u) << screenLine(t.machine, 1);
    EXPECT_EQ(std::filesystem::exists(path), param.fileRemains);
    if (param.fileRemains) {
        // A file of the wrong length must survive byte for byte, because it may still hold
        // something the user wants.
        EXPECT_EQ(readFile(path), original);
    }
}

// A record is 233 bytes, so 232 and 234 are the nearest wrong lengths. The leading space in
// firstLine tells the two warnings apart: missing and empty files share one, wrong lengths the
// other. An empty file is expected to be gone after the load.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigFileLoad,
    ::testing::Values(
        BadFileCase{"Missing", std::nullopt, false, "************************* WARNING !!! **************************"},
        BadFileCase{"Empty", 0, false, "************************* WARNING !!! **************************"},
        BadFileCase{"OneShort", 232, true, " ************************* WARNING !!! ***************************"},
        BadFileCase{"OneLong", 234, true, " ************************* WARNING !!! ***************************"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConfigFile, MissingFileWarningHasItsFourLines) {
    TemporaryDirectory directory;
    TestMachine t(directory.path);
    SettingsRecord settings;
    t.run([&](Machine& m) { loadSettings(m, settings); });
    EXPECT_EQ(screenLine(t.machine, 2), "Drowsel's Configuration file is missing! Please place the file");
    EXPECT_EQ(screenLine(t.machine, 4), "program to work. Contact programmer if file can't be replaced.");
}

TEST(ConfigFile, OutOfRangeValuesLoadAsTheyAre) {
    TemporaryDirectory directory;
    SettingsRecord record = shippedSettings();
    // The two ends of the 16-bit range. Loading must not clamp them, so the loaded record has to
    // encode to the same bytes again.
    record.circlesRadius = -32768;
    record.prismStep = 32767;
    const auto bytes = encodeSettings(record);
    writeFile(directory.path / configFileName, Bytes(bytes.begin(), bytes.end()));
    TestMachine t(directory.path);
    SettingsRecord loaded;
    EXPECT_EQ(t.run([&](Machine& m) { loadSettings(m, loaded); }), -1);
    EXPECT_EQ(encodeSettings(loaded), bytes);
}

TEST(ConfigFile, SaveWritesTheWholeRecordReservedBytesIncluded) {
    TemporaryDirectory directory;
    SettingsRecord record = shippedSettings();
    // Recognisable values in the reserved bytes make a save that blanked or skipped them differ
    // from the expected file.
    record.reserved186.fill(0xA5);
    record.reserved76 = {1, 2};
    record.reserved231 = {3, 4};
    TestMachine t(directory.path);
    EXPECT_EQ(t.run([&](Machine& m) { EXPECT_TRUE(saveSettings(m, record)); }), -1);
    const auto bytes = encodeSettings(record);
    EXPECT_EQ(readFile(directory.path / configFileName), Bytes(bytes.begin(), bytes.end()));
}

TEST(ConfigFile, SaveCreatesTheFileForItsOwnerOnlyAndKeepsExistingPermissions) {
    TemporaryDirectory directory;
    const auto path = directory.path / configFileName;
    TestMachine t(directory.path);
    t.run([&](Machine& m) { saveSettings(m, shippedSettings()); });
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask removes the file type bits that st_mode also carries.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    ::chmod(path.c_str(), 0640);
    // The mode is now 0640, not the 0600 of a new file, so a save that replaced the file without
    // carrying its mode over would show here.
    t.run([&](Machine& m) { saveSettings(m, shippedSettings()); });
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_FALSE(std::filesystem::exists(directory.path / "DZ31.CFG.new"));
}

// A disk whose writes fail as a full disk would, after the temporary file was begun.
class FullDisk : public Disk {
public:
    using Disk::Disk;
    // Touches nothing on disk. The returned text is the reason for the failure, which saveSettings
    // shows after "Settings not saved: ".
    std::string replace(std::string_view, const Bytes&) override { return "Cannot write DZ31.CFG.new: No space left on device"; }
};

TEST(ConfigFile, FailedSaveLeavesTheOldFileAndSaysWhy) {
    TemporaryDirectory directory;
    const auto path = directory.path / configFileName;
    writeFile(path, shippedBytes());
    SettingsRecord changed = shippedSettings();
    // The record has to differ from the one on disk, or the comparison with the old bytes would
    // pass even if the save had gone through.
    changed.mirroredDelay = 1;
    TestMachine t(directory.path);
    t.machine.setDisk(std::make_unique<FullDisk>(directory.path));
    t.run([&](Machine& m) { EXPECT_FALSE(saveSettings(m, changed)); });
    EXPECT_EQ(readFile(path), shippedBytes());
    EXPECT_EQ(screenLine(t.machine, 1), "Settings not saved: Cannot write DZ31.CFG.new: No space left on device");
}

TEST(ConfigFile, SaveIntoAMissingDirectoryReportsTheErrorWithoutCrashing) {
    TemporaryDirectory directory;
    // The directory "gone" is never created, so there is nowhere to write the file.
    TestMachine t(directory.path / "gone");
    t.run([&](Machine& m) { EXPECT_FALSE(saveSettings(m, shippedSettings())); });
    // Only the start is compared, since the reason that follows can depend on the system.
    EXPECT_EQ(screenLine(t.machine, 1).rfind("Settings not saved:", 0), 0u);
}

} // namespace
} // namespace drowsel::testing
