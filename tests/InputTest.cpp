// Prompted input, line input and masked echo, typed through the scripted front-end and read back
// from the screen.
#include "tests/support/TestMachine.h"

#include <gtest/gtest.h>

#include <string>

namespace drowsel::testing {
namespace {

std::string rowOf(const Machine& machine, int row) {
    return machine.screenText().at(static_cast<std::size_t>(row - 1));
}

// `text` followed by blanks to the width of the screen.
std::string padded(const Machine& machine, const std::string& text) {
    return text + std::string(static_cast<std::size_t>(machine.textColumns()) - text.size(), ' ');
}

TEST(Input, IntegerLinesThatAreWholeNumbersInRangeAreTaken) {
    const std::pair<std::string, int> cases[] = {
        {"", 0},          {"  7 ", 7}, {"+5", 5}, {"007", 7}, {"-32768", -32768},
        {"32767", 32767}, {"   ", 0},  {"-0", 0},
    };
    for (const auto& [typed, expected] : cases) {
        TestMachine t;
        t.frontEnd.typeTextAt(seconds(0.1), typed + "\r");
        int value = -1;
        EXPECT_EQ(t.run([&](Machine& m) { value = m.inputInteger("Delay"); }), -1) << typed;
        EXPECT_EQ(value, expected) << '"' << typed << '"';
        EXPECT_EQ(rowOf(t.machine, 1), padded(t.machine, "Delay? " + typed));
        EXPECT_EQ(t.machine.cursorRow(), 2);
        EXPECT_EQ(t.machine.cursorColumn(), 1);
    }
}

TEST(Input, AnythingElseIsRedoneFromStartUnderThePrompt) {
    for (const std::string typed : {"32768", "-32769", "40000", "abc", "1.5", "12abc", "+", "- 5", "1e3"}) {
        TestMachine t;
        t.frontEnd.typeTextAt(seconds(0.1), typed + "\r");
        t.frontEnd.typeTextAt(seconds(2), "12\r");
        int value = -1;
        t.run([&](Machine& m) { value = m.inputInteger("Delay"); });
        EXPECT_EQ(value, 12) << typed;
        EXPECT_EQ(rowOf(t.machine, 1), padded(t.machine, "Delay? " + typed));
        EXPECT_EQ(rowOf(t.machine, 2), padded(t.machine, "Redo from start"));
        EXPECT_EQ(rowOf(t.machine, 3), padded(t.machine, "Delay? 12"));
        EXPECT_EQ(t.machine.cursorRow(), 4);
    }
}

TEST(Input, LineEditingKeys) {
    struct Case {
        std::string typed;
        std::string line;
    };
    const std::string up = keys::extended(keys::up);
    const Case cases[] = {
        {"ab\b\b\b\bc", "c"}, // Backspace stops at the start of the line
        {"abc\x1b"
         "d",
         "d"}, // Escape clears what was typed
        {"a\tb\x01"
         "c",
         "abc"},                        // control keys are not typed
        {" a, \"b\" ", " a, \"b\" "},   // blanks, commas and quotes as typed
        {"caf\x82\xDB", "caf\x82\xDB"}, // every character of the code page
    };
    for (const auto& c : cases) {
        TestMachine t;
        t.frontEnd.typeTextAt(seconds(0.1), c.typed);
        t.frontEnd.typeAt(seconds(0.05), up); // extended keys are ignored
        t.frontEnd.typeAt(seconds(2), keys::enter);
        std::string line;
        t.run([&](Machine& m) { line = m.inputText("Name"); });
        EXPECT_EQ(line, c.line);
        EXPECT_EQ(rowOf(t.machine, 1), padded(t.machine, "Name? " + c.line)) << "what was erased is blank";
    }
}

TEST(Input, LineStopsTakingKeysAt255Characters) {
    TestMachine t;
    t.frontEnd.typeTextAt(seconds(0.1), std::string(260, 'w') + "\r");
    std::string line;
    t.run([&](Machine& m) { line = m.lineInput(""); });
    EXPECT_EQ(line, std::string(255, 'w'));
    EXPECT_EQ(t.machine.cursorRow(), 5) << "255 characters fill three rows and part of a fourth";
}

// A line that runs past the right edge goes on below, scrolling at the bottom; Backspace climbs back
// over the row boundary and blanks what it takes back.
TEST(Input, LongLineWrapsAndBackspaceCrossesTheRowBoundary) {
    std::string typed;
    for (int i = 0; i < 45; ++i) typed += static_cast<char>('a' + i % 26);
    TestMachine t;
    t.frontEnd.typeTextAt(seconds(0.1), typed + std::string(10, '\b') + "xyz\r");
    std::string line;
    t.run([&](Machine& m) {
        m.selectMode(ScreenMode::Mode13); // 40 columns
        m.locate(25, 1);
        line = m.inputText("N");
    });
    const std::string kept = typed.substr(0, 35);
    EXPECT_EQ(line, kept + "xyz");
    // "N? " and 37 characters filled row 25, which scrolled up for the rest; Enter scrolled once more.
    EXPECT_EQ(rowOf(t.machine, 23), "N? " + kept + "xy");
    EXPECT_EQ(rowOf(t.machine, 24), padded(t.machine, "z"));
    EXPECT_EQ(rowOf(t.machine, 25), padded(t.machine, ""));
}

TEST(Input, MaskedEchoNeverShowsTheTypedCharacters) {
    for (const ScreenMode mode : {ScreenMode::Text, ScreenMode::Mode12}) {
        TestMachine t;
        const std::string secret = "Zq9#";
        t.frontEnd.typeTextAt(seconds(0.1), secret + "\b" + "#\r");
        bool secretShown = false;
        t.frontEnd.onFrame = [&](Machine& m, const Frame&) {
            for (const auto& row : m.screenText())
                secretShown = secretShown || row.find_first_of(secret) != std::string::npos;
        };
        std::string line;
        t.run([&](Machine& m) {
            m.selectMode(mode);
            m.locate(12, 48);
            line = m.lineInput("", Echo::Masked);
        });
        EXPECT_EQ(line, secret);
        EXPECT_FALSE(secretShown);
        EXPECT_EQ(rowOf(t.machine, 12).substr(46, 6), " **** ");
    }
}

// The underline cursor of text mode sits on scan lines 13 and 14 of the cell where the next typed
// character goes, while the program waits for the line, and is gone afterwards.
TEST(Input, TextModeShowsTheCursorWhileWaitingForALine) {
    TestMachine t;
    t.frontEnd.typeTextAt(seconds(0.1), "ab");
    t.frontEnd.typeAt(seconds(1), keys::enter);
    const auto underlineAt = [](const Frame& frame, int column) {
        const int left = (column - 1) * 9;
        return frame.at(left, 13) == 7 && frame.at(left + 8, 14) == 7 && frame.at(left + 4, 12) == 0;
    };
    bool cursorAfterTyping = false;
    bool cursorLeftBehind = false;
    t.frontEnd.onFrame = [&](Machine&, const Frame& frame) {
        if (frame.virtualTime > seconds(0.5) && frame.virtualTime < seconds(0.9)) {
            cursorAfterTyping = cursorAfterTyping || underlineAt(frame, 4);
            cursorLeftBehind = cursorLeftBehind || underlineAt(frame, 2) || underlineAt(frame, 3);
        }
    };
    t.run([](Machine& m) { m.lineInput(">"); });
    EXPECT_TRUE(cursorAfterTyping);
    EXPECT_FALSE(cursorLeftBehind);
    const Frame after = t.machine.currentFrame();
    EXPECT_FALSE(underlineAt(after, 4)) << "no cursor once the line is read";
}

TEST(Input, WaitingForALineLetsTheFrontEndEndTheProgram) {
    TestMachine t;
    t.frontEnd.stopAt(seconds(3));
    EXPECT_EQ(t.run([](Machine& m) { m.inputInteger("Value"); }), exit_status::timeLimit);
    EXPECT_GE(t.machine.now(), seconds(3));
}

} // namespace
} // namespace drowsel::testing
