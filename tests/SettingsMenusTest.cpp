/*
 * Drives the options menu with scripted keys and checks the text screens it drew and the bytes of
 * the settings file it saved. Keys are queued on a MenuSession first, runOptionsMenu then consumes
 * them, and the results are read afterwards. A script opens a settings menu by letter, picks items
 * by letter, ends entries with a carriage return and closes with a lone one, which leaves the menu
 * and saves. Comparing the file with the starting bytes shows a write to a wrong field as well as
 * a missing one.
 */
#include "core/ConfigFile.h"
#include "menus/SettingsMenu.h"
#include "tests/support/MenuSession.h"

#include <gtest/gtest.h>

namespace drowsel::testing {
namespace {

// Joins the bytes low byte first and lets the cast restore the sign: E2 FF becomes 0xFFE2, which
// is -30. An offset past the end throws from at().
std::int16_t int16At(const Bytes& bytes, std::size_t offset) {
    return static_cast<std::int16_t>(bytes.at(offset) | (bytes.at(offset + 1) << 8));
}

std::size_t offsetOf(const char* fieldName) {
    const Int16Field* field = findInt16Field(fieldName);
    // An unknown name is recorded as a failure but the function goes on, because the ASSERT macros
    // work only in functions returning void; the fallback offset 0 avoids reading through the null
    // pointer.
    EXPECT_NE(field, nullptr) << fieldName;
    return field ? field->offset : 0;
}

// Every byte of the saved file except the field at `offset` is as it was at the start.
void expectOnlyFieldChanged(const MenuSession& session, std::size_t offset, std::size_t width = 2) {
    const Bytes saved = session.savedBytes();
    ASSERT_EQ(saved.size(), settingsRecordSize);
    for (std::size_t i = 0; i < saved.size(); ++i) {
        if (i < offset || i >= offset + width) {
            EXPECT_EQ(saved[i], session.startBytes[i]) << "byte " << i;
        }
    }
}

// Rows count from 1, as on the screen, so row 0 is not allowed. A row beyond the captured ones
// reads as empty, the same as a blank row.
std::string rowOf(const std::vector<std::string>& screen, int row) {
    return static_cast<std::size_t>(row) <= screen.size() ? screen[static_cast<std::size_t>(row) - 1] : "";
}

// The options letter and item letter open the item; the accepted entry is stored, then the refused
// one is answered "Entry Out Of Range." and leaves the field alone.
struct ItemCase {
    // Two letters: the first opens the settings menu, the second the item. The table mixes upper
    // and lower case, and both must work.
    const char* openItem;
    const char* field;
    const char* accepted;
    std::int16_t storedValue;
    const char* refused;
};

void PrintTo(const ItemCase& c, std::ostream* out) { *out << c.openItem << " " << c.field; }

class EveryItem : public ::testing::TestWithParam<ItemCase> {};

TEST_P(EveryItem, StoresTheAcceptedValueAndRefusesTheOther) {
    const ItemCase& item = GetParam();
    const std::size_t offset = offsetOf(item.field);
    MenuSession session;
    ASSERT_NE(int16At(Bytes(session.startBytes.begin(), session.startBytes.end()), offset), item.storedValue)
        << "the accepted value must differ from the shipped one to show";
    session.type(item.openItem).type(std::string(item.accepted) + "\r");
    // The menu stays open after an entry, so only the item letter is typed again. For "cA" the
    // keys are c, A, 32000, Enter, A, 0, Enter and a last Enter to save.
    session.type(std::string(1, item.openItem[1])).type(std::string(item.refused) + "\r").type("\r");
    EXPECT_EQ(session.runOptionsMenu(), -1);
    EXPECT_TRUE(session.showed("Entry Accepted."));
    EXPECT_EQ(rowOf(session.lastTextScreen(), 35), "         Entry Out Of Range.");
    const Bytes saved = session.savedBytes();
    ASSERT_EQ(saved.size(), settingsRecordSize);
    EXPECT_EQ(int16At(saved, offset), item.storedValue);
    expectOnlyFieldChanged(session, offset);
    // The settings menu uses rows beyond 30, so the mode and the 30-row grid have to be restored
    // on the way out.
    EXPECT_EQ(session.t.machine.mode(), ScreenMode::Mode12);
    EXPECT_EQ(session.t.machine.textRows(), 30);
}

// An empty number reads as 0: it is stored where 0 is allowed, as for mirroredClearAfter, and
// refused where the range starts at 1, as for menagerieDelay. Letter answers must be a single
// letter, so "yes" and "NN" are refused. prismColorRate appears twice to try both ends of -30 to
// 30.
INSTANTIATE_TEST_SUITE_P(
    SettingsMenus, EveryItem,
    ::testing::Values(
        // Mirrored II
        ItemCase{"cA", "mirroredDelay", "32000", 32000, "0"}, ItemCase{"cb", "mirroredDepth", "10", 10, "31"},
        ItemCase{"cC", "mirroredPattern1", "n", 0, "yes"}, ItemCase{"cD", "mirroredPattern2", "N", 0, ""},
        ItemCase{"cE", "mirroredPattern3", "n", 0, "x"}, ItemCase{"cF", "mirroredPattern4", "n", 0, "NN"},
        ItemCase{"cG", "mirroredShape", "b", 1, "y"}, ItemCase{"cH", "mirroredPalette", "6", 6, "7"},
        ItemCase{"cI", "mirroredColorShift", "255", 255, "256"},
        ItemCase{"cJ", "mirroredClearAfter", "", 0, "32001"},
        ItemCase{"ck", "mirroredColorFrequency", "1", 1, "0"},
        ItemCase{"cL", "mirroredQuarter", "n", 0, "no"}, ItemCase{"cM", "mirroredHalf", "N", 0, "1"},
        ItemCase{"cN", "mirroredFull", "n", 0, "yes"},
        // Menagerie
        ItemCase{"DA", "menagerieDelay", "1", 1, ""}, ItemCase{"dB", "menagerieOrder", "s", 0, "n"},
        ItemCase{"dC", "menagerieClearMode", "s", 2, "a"}, ItemCase{"dd", "menagerieMaxShifts", "0", 0, "-1"},
        // Night Moon
        ItemCase{"eA", "nightMoonDelay", "+00032", 32, "32001"},
        ItemCase{"eB", "nightMoonBuildingColor", "15", 15, "16"},
        ItemCase{"eC", "nightMoonStarRate", "32000", 32000, "-1"},
        ItemCase{"eD", "nightMoonShipRate", "1", 1, "32001"},
        ItemCase{"eE", "nightMoonPlaneRate", "007", 7, "-32768"},
        // Crazy Circles III
        ItemCase{"fA", "circlesDelay", "1", 1, "0"}, ItemCase{"fB", "circlesRadius", "50", 50, "51"},
        ItemCase{"fC", "circlesShiftX", "7", 7, "4"}, ItemCase{"fD", "circlesShiftY", "1", 1, "2"},
        ItemCase{"fe", "circlesShipRate", "", 0, "-1"},
        // Time Display
        ItemCase{"gA", "clockStyle", "d", 2, "b"}, ItemCase{"gB", "clockSize", "s", 1, "m"},
        // Trigonometry II
        ItemCase{"hA", "trigDelay", "32000", 32000, "32001"},
        ItemCase{"hB", "trigPatternsPerClear", "1", 1, ""}, ItemCase{"hC", "trigMaxSize", "300", 300, "9"},
        // Spirals
        ItemCase{"iA", "spiralsDelay", "1", 1, "0"}, ItemCase{"iB", "spiralsCount", "32000", 32000, "0"},
        ItemCase{"iC", "spiralsMaxShifts", "100", 100, "101"},
        // Squares
        ItemCase{"jA", "squaresDelay", "1", 1, ""}, ItemCase{"jB", "squaresClearRate", "0", 0, "-1"},
        ItemCase{"jC", "squaresMaxShifts", "32000", 32000, "32001"},
        ItemCase{"jD", "squaresShipAllowed", "n", 0, "yes"},
        // Screen Message
        ItemCase{"kA", "messageDelay", "32000", 32000, "0"},
        // Palette Prism
        ItemCase{"lA", "prismDelay", "1", 1, "0"}, ItemCase{"lB", "prismColorRate", "-30", -30, "31"},
        ItemCase{"lB", "prismColorRate", "30", 30, "-31"}, ItemCase{"lC", "prismShiftRate", "", 0, "32001"},
        ItemCase{"lD", "prismStep", "20", 20, "21"}, ItemCase{"lE", "prismShipRate", "0", 0, "-1"}));

TEST(SettingsMenus, ShowTheirFrameTitleInstructionsAndValuesInFieldsOfTheirWidth) {
    MenuSession session;
    session.type("d").type("\r");
    session.runOptionsMenu();
    const auto screen = session.lastTextScreen();
    EXPECT_EQ(rowOf(screen, 2), "       \xC9" + std::string(62, '\xCD') + "\xBB");
    EXPECT_EQ(rowOf(screen, 3), "       \xBA" + std::string(62, ' ') + "\xBA\xB1");
    // Eight blanks and 64 shade characters cover columns 9 to 72, one column to the right of the
    // frame at 8 to 71, as a shadow does.
    EXPECT_EQ(rowOf(screen, 14), "        " + std::string(64, '\xB1'));
    const auto textAt = [&](int row, std::size_t column, std::string_view text) {
        EXPECT_EQ(rowOf(screen, row).substr(column - 1, text.size()), text) << "row " << row;
    };
    textAt(4, 22, "** Menagerie Saver Settings Menu. **");
    textAt(6, 11, "Select a setting to change using the letter next to it.");
    textAt(9, 11, "O on the previous Menu). Note the limits in parentheses.");
    textAt(11, 21, "** When done, press [Enter] to Exit **");
    // Builds the whole expected row, so stray characters between label and value fail too. The
    // number field starts one column earlier because a positive number is shown with a leading
    // blank: the digits of " 400" from 68 line up with "Random" from 69.
    const auto labelThenValue = [](std::string_view label, std::size_t valueColumn, std::string_view value) {
        std::string row = "      " + std::string(label);
        row.resize(valueColumn - 1, ' ');
        return row + std::string(value);
    };
    EXPECT_EQ(rowOf(screen, 17), labelThenValue("A) Menagerie Delay Value (1 to 32000)", 68, " 400"));
    EXPECT_EQ(rowOf(screen, 18), labelThenValue("B) Random or Sequential Saver Display (R/S)", 69, "Random"));
    EXPECT_EQ(rowOf(screen, 20).substr(67), " 20");
}

TEST(SettingsMenus, AValueShrinkingFromFiveDigitsToOneLeavesNoOldDigit) {
    SettingsRecord settings = markedSettings();
    settings.mirroredDelay = 12345;
    MenuSession session(settings);
    session.type("ca").type("1\r").type("\r");
    session.runOptionsMenu();
    EXPECT_TRUE(session.showed(" 12345"));
    // Read to the end of the row: writing " 1" over " 12345" without clearing the field would
    // still show " 12345".
    EXPECT_EQ(rowOf(session.lastTextScreen(), 17).substr(68), " 1");
}

TEST(SettingsMenus, ALetterValueShrinkingFromSequentialToRandomLeavesNoOldLetter) {
    SettingsRecord settings = markedSettings();
    settings.menagerieOrder = 0;
    MenuSession session(settings);
    session.type("db").type("r\r").type("\r");
    session.runOptionsMenu();
    EXPECT_TRUE(session.showed("(R/S)                   Sequential"));
    // Without clearing, "Random" over "Sequential" would read "Randomtial".
    EXPECT_EQ(rowOf(session.lastTextScreen(), 18).substr(68), "Random");
}

TEST(SettingsMenus, NotANumberOrOutOfSixteenBitsIsRedoneUntilANumberComes) {
    MenuSession session;
    // None of these is a 16-bit number, so the same prompt asks again and the item letter is not
    // retyped, unlike after an entry out of range.
    session.type("ca").type("abc\r").type("40000\r").type("-32769\r").type(std::string(200, '9') + "\r");
    // Function and arrow keys, backspaces on an empty line and Escape must leave no trace. In the
    // last entry the backspace removes the 2, so 1 and 7 give 17.
    session.press(keys::extended(keys::f1))
        .press(keys::extended(keys::left))
        .type("\b\b\b\x1b")
        .type("12\b7\r");
    session.type("\r");
    EXPECT_EQ(session.runOptionsMenu(), -1);
    EXPECT_TRUE(session.showed("Redo from start"));
    EXPECT_EQ(int16At(session.savedBytes(), offsetOf("mirroredDelay")), 17);
    expectOnlyFieldChanged(session, offsetOf("mirroredDelay"));
}

TEST(SettingsMenus, KeysThatAreNoItemOnlyRedrawAndEnterAloneStillSaves) {
    MenuSession session;
    // Fills the file with a pattern unlike the settings, so the final comparison holds only if
    // Enter really wrote them.
    writeFileBytes(session.configPath(), std::vector<std::uint8_t>(settingsRecordSize, 0x55));
    session.type("g").type("c").type("z1 ").press(keys::extended(keys::up)).press(keys::extended(keys::f10));
    session.type("\x1b\t").type("\r");
    EXPECT_EQ(session.runOptionsMenu(), -1);
    const Bytes saved = session.savedBytes();
    EXPECT_EQ(saved, Bytes(session.startBytes.begin(), session.startBytes.end()));
    EXPECT_FALSE(session.showed("Entry"));
}

TEST(SettingsMenus, MirroredDepthLowersTheColourFrequencyOnlyWhenItLiesAbove) {
    struct Case {
        std::int16_t depthBefore, frequencyBefore;
        const char* depthTyped;
        std::int16_t depthAfter, frequencyAfter;
    };
    // Depth 12 pulls frequency 25 down to 12, depth 30 leaves 25 alone, and depth 12 with
    // frequency 12 is the equal case, where nothing has to change.
    for (const Case c :
         {Case{30, 25, "12", 12, 12}, Case{28, 25, "30", 30, 25}, Case{20, 12, "12", 12, 12}}) {
        SettingsRecord settings = markedSettings();
        settings.mirroredDepth = c.depthBefore;
        settings.mirroredColorFrequency = c.frequencyBefore;
        MenuSession session(settings);
        session.type("cb").type(std::string(c.depthTyped) + "\r").type("\r");
        session.runOptionsMenu();
        const Bytes saved = session.savedBytes();
        EXPECT_EQ(int16At(saved, offsetOf("mirroredDepth")), c.depthAfter) << c.depthTyped;
        EXPECT_EQ(int16At(saved, offsetOf("mirroredColorFrequency")), c.frequencyAfter) << c.depthTyped;
    }
}

TEST(SettingsMenus, MirroredColourFrequencyPromptShowsTheDepthAndAcceptsUpToIt) {
    MenuSession session; // depth 20
    // The limit is the current depth and includes it: 21 is refused, 20 accepted.
    session.type("ck").type("21\r").type("k").type("20\r").type("\r");
    session.runOptionsMenu();
    bool promptSeen = false;
    for (const auto& screen : session.textScreens) {
        const std::string row = rowOf(screen, 35);
        // The size test comes before substr, which throws when its start lies past the end of a
        // shorter row.
        promptSeen |= row.starts_with("         Enter Color Frequency (1 to 20 )") && row.size() >= 53 &&
                      row.substr(51, 2) == "? ";
    }
    EXPECT_TRUE(promptSeen);
    EXPECT_TRUE(session.showed("Entry Out Of Range."));
    EXPECT_EQ(int16At(session.savedBytes(), offsetOf("mirroredColorFrequency")), 20);
}

TEST(SettingsMenus, ScreenMessageTakesOneToEightyCharactersTrimsThemAndErasesTheTypedLine) {
    struct Case {
        std::string typed;
        std::string stored; // empty: refused, the field unchanged
    };
    const std::string shippedText = SettingsRecord::textOf(markedSettings().messageText);
    // Blanks alone are a valid message and fill the field with 80 blanks, while an empty entry is
    // refused; 80 characters fit exactly and 81 do not.
    for (const Case& c : {Case{"     ", std::string(80, ' ')}, Case{"  Good night  ", "Good night"},
                          Case{std::string(80, 'x'), std::string(80, 'x')}, Case{std::string(81, 'x'), ""},
                          Case{std::string(200, 'y'), ""}, Case{"", ""}}) {
        MenuSession session;
        session.type("kb").type(c.typed + "\r").type("\r");
        EXPECT_EQ(session.runOptionsMenu(), -1);
        const Bytes saved = session.savedBytes();
        ASSERT_EQ(saved.size(), settingsRecordSize);
        // The text occupies bytes 92 to 171 of the record; shorter messages are padded with blanks
        // to 80.
        const std::string stored(saved.begin() + 92, saved.begin() + 172);
        const std::string expected =
            c.stored.empty() ? shippedText : c.stored + std::string(80 - c.stored.size(), ' ');
        EXPECT_EQ(stored, expected) << c.typed.size() << " characters";
        expectOnlyFieldChanged(session, 92, 80);
        const auto screen = session.lastTextScreen();
        EXPECT_EQ(rowOf(screen, 35),
                  c.stored.empty() ? "         Entry Out Of Range." : "         Entry Accepted.");
        // A 200-character entry needs several 80-column rows, and these must be blank again
        // whether or not it was accepted.
        for (int row = 37; row <= 40; ++row) EXPECT_EQ(rowOf(screen, row), "") << "row " << row;
        EXPECT_EQ(rowOf(screen, 20), std::string(expected.substr(0, expected.find_last_not_of(' ') + 1)));
    }
}

TEST(SettingsMenus, NightMoonShowsTheBuildingColourSamples) {
    MenuSession session;
    session.type("e").type("\r");
    session.runOptionsMenu();
    const auto screen = session.lastTextScreen();
    EXPECT_EQ(rowOf(screen, 24), "      Building Color Samples:");
    EXPECT_EQ(rowOf(screen, 25), "      1  2  3  4  5  6  7  8  9  10  11  12  13  14  15");
}

// A disk with no room left: the save fails, the user is told why, and the old file stays.
class FullDisk : public Disk {
public:
    using Disk::Disk;
    // A non-empty result is the error text the menu shows. Nothing is written, so the file on disk
    // keeps its old bytes.
    std::string replace(std::string_view, const Bytes&) override { return "No space left on device"; }
};

TEST(SettingsMenus, AFailedSaveIsShownUntilAKeyAndLeavesTheOldFile) {
    MenuSession session;
    session.t.machine.setDisk(std::make_unique<FullDisk>(session.directory.path));
    // The key comes two seconds after the final Enter, so a message that did not wait would end
    // the run before 2 s.
    session.type("ia").type("7\r").type("\r").wait(2).type(" ");
    EXPECT_EQ(session.runOptionsMenu(), -1);
    EXPECT_TRUE(session.showed("Settings not saved: No space left on device"));
    EXPECT_TRUE(session.showed("Press any key to go on."));
    EXPECT_EQ(session.savedBytes(), Bytes(session.startBytes.begin(), session.startBytes.end()));
    EXPECT_GE(session.t.machine.now(), seconds(2)) << "the message waited for the key";
}

} // namespace
} // namespace drowsel::testing
