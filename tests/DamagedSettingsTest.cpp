// Every built saver against damaged settings: each integer field in turn at the values a damaged or
// hand-edited DZ31.CFG can hold, and records of random bytes. Each run draws for a while, then the
// space bar is held, and the saver must return within its bound. Sanitizer reports, writes outside
// the screen's memory and endless loops all fail the run.

#include "core/ShippedSettings.h"
#include "menus/SettingsMenu.h"
#include "tests/support/SaverRun.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <set>

namespace drowsel::testing {
namespace {

struct DamagedRecord {
    std::string description;
    SettingsRecord settings;
};

// The largest value a settings menu accepts for the field, or nothing where no menu limits it.
std::optional<int> acceptedMaximum(const Int16Field& field);

std::optional<int> maximumOfEntry(const ItemEntry& entry) {
    if (const auto* number = std::get_if<NumberEntry>(&entry)) {
        if (number->highestIsField) return acceptedMaximum(*number->highestIsField);
        if (!number->onlyValues.empty())
            return *std::max_element(number->onlyValues.begin(), number->onlyValues.end());
        return number->highest;
    }
    if (const auto* letter = std::get_if<LetterEntry>(&entry)) {
        int highest = letter->choices.front().value;
        for (const auto& choice : letter->choices) highest = std::max<int>(highest, choice.value);
        return highest;
    }
    return std::nullopt;
}

const Int16Field* fieldOfEntry(const ItemEntry& entry) {
    if (const auto* number = std::get_if<NumberEntry>(&entry)) return number->field;
    if (const auto* letter = std::get_if<LetterEntry>(&entry)) return letter->field;
    return nullptr;
}

std::optional<int> acceptedMaximum(const Int16Field& field) {
    for (const auto& menu : saverSettingsMenus())
        for (const auto& item : menu.items)
            if (fieldOfEntry(item.entry) && fieldOfEntry(item.entry)->offset == field.offset)
                return maximumOfEntry(item.entry);
    return std::nullopt;
}

std::vector<DamagedRecord> damagedRecords() {
    std::vector<DamagedRecord> records;
    for (const auto& layoutField : settingsLayout) {
        const auto* field = std::get_if<Int16Field>(&layoutField);
        if (!field) continue;
        std::set<int> values{-32768, -1, 0, 1, 32767};
        if (const auto maximum = acceptedMaximum(*field)) values.insert(*maximum + 1);
        for (const int value : values) {
            SettingsRecord settings = shippedSettings();
            settings.*(field->member) = static_cast<std::int16_t>(value);
            records.push_back({std::string(field->name) + " = " + std::to_string(value), settings});
        }
    }
    std::mt19937 random(1993);
    for (int i = 0; i < 300; ++i) {
        SettingsBytes bytes;
        for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
        records.push_back({"random record " + std::to_string(i), decodeSettings(bytes)});
    }
    return records;
}

const std::vector<DamagedRecord>& allDamagedRecords() {
    static const auto records = damagedRecords();
    return records;
}

// How long a saver may take to see a held key, in virtual seconds: what its own rules allow at the
// worst values a record can hold.
double returnBoundSeconds(char letter) {
    switch (letter) {
    case 'A': // a wipe that does not poll, paced by a menagerieDelay of up to 32767 passes a step
        return 30;
    case 'H': // up to 32768 palette jumps without a poll (about 84 s), then a pattern polled at its end
        return 150;
    case 'I': // the opening has no poll: 2000 + 35 per word (40 at most) pauses of messageDelay passes
        return 120;
    default: // every other saver polls between steps of at most a delay of 32767 passes
        return 5;
    }
}

constexpr Nanoseconds drawingTime = seconds(1);
constexpr int shardsPerSaver = 8;

std::vector<char> builtSavers() {
    std::vector<char> letters;
    for (const auto& saver : saverTable())
        if (saver.run) letters.push_back(saver.letter);
    return letters;
}

class DamagedSettings : public ::testing::TestWithParam<std::tuple<char, int>> {};

TEST_P(DamagedSettings, TheSaverReturnsWithinItsBoundAfterAKey) {
    const auto [letter, shard] = GetParam();
    const SaverEntry& saver = *findSaver(letter);
    const double bound = returnBoundSeconds(letter);
    const auto& records = allDamagedRecords();
    double slowest = 0;
    for (std::size_t i = static_cast<std::size_t>(shard); i < records.size(); i += shardsPerSaver) {
        Program program = shippedProgram();
        program.settings = records[i].settings;
        const auto run = runSaverHoldingSpace(saver.run, program, drawingTime, drawingTime + seconds(bound));
        EXPECT_TRUE(run.returned) << saver.name << " with " << records[i].description << ": still running "
                                  << bound << " virtual seconds after the key";
        slowest = std::max(slowest, static_cast<double>(run.endedAt - drawingTime) / 1e9);
    }
    RecordProperty("slowestReturnSeconds", std::to_string(slowest));
}

INSTANTIATE_TEST_SUITE_P(EverySaver, DamagedSettings,
                         ::testing::Combine(::testing::ValuesIn(builtSavers()),
                                            ::testing::Range(0, shardsPerSaver)),
                         [](const auto& info) {
                             return std::string(1, std::get<0>(info.param)) + "_shard" +
                                    std::to_string(std::get<1>(info.param));
                         });

} // namespace
} // namespace drowsel::testing
