// Save settings under a kill: a child process saves two records in turn, as fast as it can, and is
// killed at random moments; whatever moment the kill hits, DZ31.CFG holds one whole record.

#include "core/ConfigFile.h"
#include "core/ShippedSettings.h"
#include "tests/support/ProcessRun.h"
#include "tests/support/TestMachine.h"

#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace drowsel::testing {
namespace {

// Two records that differ in every field, so that a mix of the two cannot pass for either.
SettingsRecord recordFilledWith(std::uint8_t byte) {
    SettingsBytes bytes;
    bytes.fill(byte);
    SettingsRecord record = decodeSettings(bytes);
    record.checkWord = settingsCheckValue;
    return record;
}

std::string textOf(const SettingsRecord& record) {
    const auto bytes = encodeSettings(record);
    return std::string(bytes.begin(), bytes.end());
}

[[noreturn]] void saveForEver(Machine& machine, const SettingsRecord& first, const SettingsRecord& second) {
    for (;;) {
        saveSettings(machine, first);
        saveSettings(machine, second);
    }
}

TEST(SaveUnderKill, TheFileIsAlwaysTheOldOrTheNewWholeRecord) {
    TemporaryDirectory directory;
    const auto path = directory.path / configFileName;
    const SettingsRecord oldRecord = recordFilledWith(0x11);
    const SettingsRecord newRecord = recordFilledWith(0xEE);
    const std::string oldText = textOf(oldRecord), newText = textOf(newRecord);
    // No front-end: nothing ends the child's loop but the kill.
    Machine machine(MachineOptions{36000, 1, directory.path});
    ASSERT_TRUE(saveSettings(machine, oldRecord));

    std::mt19937 random(8);
    std::uniform_int_distribution<int> microseconds(0, 4000);
    constexpr int kills = 300;
    int killsDuringAWrite = 0;
    for (int round = 0; round < kills; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) saveForEver(machine, newRecord, oldRecord);
        ::usleep(static_cast<useconds_t>(microseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "round " << round;
        if (std::filesystem::exists(directory.path / "DZ31.CFG.new")) ++killsDuringAWrite;
        const std::string now = readWholeFile(path);
        ASSERT_EQ(now.size(), settingsRecordSize) << "round " << round;
        ASSERT_TRUE(now == oldText || now == newText) << "round " << round;
    }
    RecordProperty("killsDuringAWrite", killsDuringAWrite);
    EXPECT_GT(killsDuringAWrite, 0) << "no kill landed while a temporary file was being written";

    // A temporary file left by a kill does not stand in the way of the next save.
    ASSERT_TRUE(saveSettings(machine, newRecord));
    EXPECT_EQ(readWholeFile(path), newText);
    EXPECT_FALSE(std::filesystem::exists(directory.path / "DZ31.CFG.new"));
}

} // namespace
} // namespace drowsel::testing
