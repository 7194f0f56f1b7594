/*
 * Plays the message saver on a simulated machine with a virtual clock and reads the text grid back
 * to check its stages: the words reversed, the remark, the slide in and the typewriter. A test
 * first schedules a key or a stop time, then calls runMessage and looks at the screen afterwards,
 * or from a frame callback while the saver still runs. The returned status tells how the run
 * ended: -1 after a key, the time limit status after a scheduled stop. The word splitter and the
 * centring rule are checked without a machine.
 */
#include "savers/ScreenMessage.h"

#include "tests/support/TestMachine.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace drowsel::testing {
namespace {

constexpr std::string_view remark = "Hmmm.... that doesn't seem quite right....";

Program programWithMessage(std::string_view message, std::int16_t delay) {
    Program program = shippedProgram();
    SettingsRecord::storeText(program.settings.messageText, message);
    program.settings.messageDelay = delay;
    return program;
}

// Runs the saver on the screen as the main menu leaves it: mode 12 with its 80 x 30 grid.
int runMessage(TestMachine& t, Program& program) {
    return t.run([&](Machine& m) {
        m.selectMode(ScreenMode::Mode12);
        runScreenMessage(m, program);
    });
}

std::string withoutTrailingBlanks(std::string text) {
    // On an all-blank text the search gives npos, and npos + 1 wraps to 0, so the whole text is
    // erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// The rows 1 to 27 that show anything, as (row, text without trailing blanks).
std::vector<std::pair<int, std::string>> shownRowsAbove28(const Machine& m) {
    std::vector<std::pair<int, std::string>> shown;
    const auto rows = m.screenText();
    // Row 28 is left out because the remark goes there; rows count from 1 while the vector counts
    // from 0.
    for (int row = 1; row <= 27; ++row) {
        std::string text = withoutTrailingBlanks(rows.at(static_cast<std::size_t>(row - 1)));
        if (!text.empty()) shown.emplace_back(row, text);
    }
    return shown;
}

struct SplitCase {
    const char* message;
    std::vector<std::string> words;
};

TEST(ScreenMessageWords, BlanksSeparateWordsAndAMessageWithoutBlanksHasNone) {
    const std::vector<SplitCase> cases{
        {"one two three", {"one", "two", "three"}},
        {"one   two     three", {"one", "two", "three"}},
        {"   padded   message  ", {"padded", "message"}},
        {"a b", {"a", "b"}},
        {"solo", {}},
        {"   ", {}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(messageWords(c.message), c.words) << "'" << c.message << "'";
}

// The column is (80 - length) / 2 rounded down, but at least 1: length 41 gives 39 / 2 = 19, while
// 79 and 80 both give 0 and are raised to 1.
TEST(ScreenMessageWords, CentringColumnHalvesTheSpaceLeftAndFullLinesStartAtColumnOne) {
    const std::vector<std::pair<int, int>> lengthAndColumn{{0, 40},  {1, 39}, {2, 39}, {3, 38}, {40, 20},
                                                           {41, 19}, {77, 1}, {78, 1}, {79, 1}, {80, 1}};
    for (const auto& [length, column] : lengthAndColumn) EXPECT_EQ(centringColumn(length), column) << length;
}

struct OpeningCase {
    const char* name;
    const char* message;
    const char* reversed; // "" when the opening shows only the remark
};

// GoogleTest finds this by argument lookup and prints the case name in failures instead of the raw
// bytes of the struct.
void PrintTo(const OpeningCase& opening, std::ostream* out) { *out << opening.name; }

class ScreenMessageOpening : public ::testing::TestWithParam<OpeningCase> {};

// Read during the remark's pause: the words backwards on one row, the remark on row 28.
TEST_P(ScreenMessageOpening, ShowsTheWordsReversedThenTheRemarkOnRow28) {
    Program program = programWithMessage(GetParam().message, 100); // the remark stays 0.2 s
    TestMachine t;
    t.frontEnd.stopAt(seconds(0.15));
    ASSERT_EQ(runMessage(t, program), exit_status::timeLimit);

    const auto rows = t.machine.screenText();
    EXPECT_EQ(withoutTrailingBlanks(rows.at(27)), remark);
    const auto shown = shownRowsAbove28(t.machine);
    if (std::string_view(GetParam().reversed).empty()) {
        EXPECT_TRUE(shown.empty());
        return;
    }
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].second, GetParam().reversed);
}

// Control bytes are words like any others: the carriage return must take a cell of the row, not
// move the cursor.
INSTANTIATE_TEST_SUITE_P(
    , ScreenMessageOpening,
    ::testing::Values(OpeningCase{"ThreeWords", "one two three", "three two one"},
                      OpeningCase{"RunsOfBlanks", "  one   two     three ", "three two one"},
                      OpeningCase{"OneWord", "solo", ""},
                      OpeningCase{"ControlCharactersAsGlyphs", "\x01 smile \x0D note \x1B",
                                  "\x1B note \x0D smile \x01"}),
    [](const auto& info) { return std::string(info.param.name); });

// The key at 0.02 s has to wait: the opening does not poll, so the run outlasts its pauses and
// ends once the first letter stands in column 80 and the remark is gone.
TEST(ScreenMessageKeys, AKeyDuringTheOpeningEndsTheSaverAtTheFirstPollOfTheSlideIn) {
    Program program = programWithMessage("one two three", 100);
    TestMachine t;
    t.frontEnd.typeAt(seconds(0.02), " ");
    // Only a limit for a saver that misses the key; the status would then differ from -1.
    t.frontEnd.stopAt(seconds(10));
    ASSERT_EQ(runMessage(t, program), -1);
    EXPECT_GT(t.machine.now(), seconds(0.2)) << "the opening's pauses come first";
    const auto shown = shownRowsAbove28(t.machine);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].second, std::string(79, ' ') + "o") << "only the first character slid in";
    EXPECT_EQ(withoutTrailingBlanks(t.machine.screenText().at(27)), "");
}

struct TypewriterCase {
    const char* name;
    std::string message;
    int column;
};

void PrintTo(const TypewriterCase& typewriter, std::ostream* out) { *out << typewriter.name; }

std::string messageOfLength(int length) {
    // The phrase has 83 characters, so lengths 1 to 84 work. Length 40 takes the first 39, up to
    // "lazy", and adds the mark.
    const std::string words =
        "the quick brown fox jumps over the lazy dog and then sleeps soundly at the very end";
    return words.substr(0, static_cast<std::size_t>(length - 1)) + "!";
}

class ScreenMessageTypewriter : public ::testing::TestWithParam<TypewriterCase> {};

// Part of the message typed from a column, nothing else on its row: only the typewriter shows that.
TEST_P(ScreenMessageTypewriter, TypesFromTheCentringColumn) {
    const TypewriterCase& c = GetParam();
    Program program = programWithMessage(c.message, 50);
    TestMachine t;
    t.frontEnd.stopAt(seconds(8));
    std::optional<int> typedFrom;
    t.frontEnd.onFrame = [&](Machine& m, const Frame& shown) {
        // Reading the text back is slow; the typewriter changes a dozen cells of one row a frame.
        const bool fewCellsChanged =
            shown.dirty.right - shown.dirty.left < 320 && shown.dirty.bottom - shown.dirty.top < 16;
        if (typedFrom || shown.height != 480 || !fewCellsChanged) return;
        for (const auto& [row, text] : shownRowsAbove28(m)) {
            const auto first = text.find_first_not_of(' ');
            const std::string typed = text.substr(first);
            // Short pieces are too weak a match, and a complete message no longer tells typing
            // from sliding. The upper bound also keeps the index typed.size() inside the message.
            if (typed.size() < 10 || typed.size() >= c.message.size() || !c.message.starts_with(typed))
                continue;
            // The slide in shows prefixes too, but always up to column 80: a prefix cut short of its
            // next letter, before column 80, is being typed.
            const bool cutBeforeALetter = c.message[typed.size()] != ' ' && text.size() < 80;
            // With the 40-character message, "the quick b" after 19 blanks makes a text of 30
            // characters, the next letter is r, and first = 19 gives column 20.
            if (cutBeforeALetter) typedFrom = static_cast<int>(first) + 1;
        }
        // Ends with the same status as the time limit, so the status check passes either way and
        // typedFrom alone tells whether the typewriter was seen.
        if (typedFrom) m.requestEnd(exit_status::timeLimit);
    };
    ASSERT_EQ(runMessage(t, program), exit_status::timeLimit);
    ASSERT_TRUE(typedFrom.has_value()) << "the typewriter was not seen";
    EXPECT_EQ(*typedFrom, c.column);
}

INSTANTIATE_TEST_SUITE_P(, ScreenMessageTypewriter,
                         ::testing::Values(TypewriterCase{"Length80", messageOfLength(80), 1},
                                           TypewriterCase{"Length79", messageOfLength(79), 1},
                                           TypewriterCase{"Length40", messageOfLength(40), 20}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DamagedCase {
    const char* name;
    std::string message;
    std::int16_t delay;
};

void PrintTo(const DamagedCase& damaged, std::ostream* out) { *out << damaged.name; }

class ScreenMessageDamagedSettings : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(ScreenMessageDamagedSettings, TheSaverRunsAndAKeyEndsIt) {
    Program program = programWithMessage("", GetParam().delay);
    // Copied straight into the record, so the raw bytes arrive without passing through storeText.
    // The copy is unchecked: a message must fit the 80-byte field, and a shorter one leaves the
    // rest as storeText set it.
    std::copy(GetParam().message.begin(), GetParam().message.end(), program.settings.messageText.begin());
    TestMachine t;
    t.frontEnd.typeAt(seconds(3), " ");
    // Turns a hang into a time limit status; the key at 3 s must end the run within three more
    // seconds.
    t.frontEnd.stopAt(seconds(60));
    ASSERT_EQ(runMessage(t, program), -1);
    EXPECT_LT(t.machine.now(), seconds(6));
}

INSTANTIATE_TEST_SUITE_P(
    , ScreenMessageDamagedSettings,
    ::testing::Values(DamagedCase{"AllBlank", std::string(80, ' '), 5},
                      DamagedCase{"AllZeroBytes", std::string(80, '\0'), 5},
                      DamagedCase{"ControlCharacters",
                                  std::string("\r\n\b\t\x07\x1A end ") + std::string(60, '\n'), 5},
                      DamagedCase{"NegativeDelay", "short one", -300}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace drowsel::testing
