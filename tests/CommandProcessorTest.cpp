/*
 * Runs commands through runCommand as a menu session would and checks what appears on the screen,
 * how long it stays and what happens to the clock. A test first queues its keys and writes the
 * files it needs, then runs the command, and only then reads the recorded screens, since the run
 * consumes the keys. The time prompt is tested from a table, the help viewer with small files made
 * for the purpose. Programs handed on to DOSBox meet a small script in its place, which writes
 * down its arguments for the test to read.
 */
#include "display/CommandProcessor.h"
#include "tests/support/MenuSession.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

namespace drowsel::testing {
namespace {

// Hands back runCommand's own result; the keys must already be queued in the session.
int runCommandIn(MenuSession& session, std::string_view command) {
    return session.run([&](Machine& machine, Program&) { runCommand(machine, command); });
}

struct TimeEntry {
    std::vector<std::string> typed; // lines typed, in order
    std::optional<double> setTo;    // seconds since midnight, or kept
    // True when at least one line was refused, even if a later one was accepted.
    bool invalidShown;
};

class TimeCommand : public ::testing::TestWithParam<TimeEntry> {};

TEST_P(TimeCommand, SetsTheMachinesClockFromAValidTimeOnly) {
    const TimeEntry& entry = GetParam();
    MenuSession session;
    for (const auto& line : entry.typed) session.type(line + "\r");
    // The result is -1 whether the time was set or kept.
    EXPECT_EQ(runCommandIn(session, "time"), -1);
    EXPECT_TRUE(session.showed("Current time is 10:00:00."));
    EXPECT_EQ(session.showed("Invalid time"), entry.invalidShown);
    const double clock = session.t.machine.secondsSinceMidnight();
    // The session starts at 10:00:00, which is 36000 seconds, so a kept clock must show that plus
    // the nanoseconds the machine has run. A newly set clock is compared with the typed time
    // itself, and the tolerance of one second covers what has passed since.
    const double expected = entry.setTo.value_or(36000 + static_cast<double>(session.t.machine.now()) / 1e9);
    EXPECT_NEAR(clock, expected, 1.0);
}

// Missing parts count as zero, so "7" means 7 x 3600 = 25200. A refused line brings the prompt
// back, which is why lists of bad lines end with an empty line, which keeps the time, or with a
// valid one. The bad lines step just over the limits (24 hours, 60 minutes, 60 seconds) or
// misplace a sign, colon or fraction. The 200 nines fit no integer type and must be refused, after
// which 13:14:15 still sets the clock to 47655.
INSTANTIATE_TEST_SUITE_P(
    CommandProcessor, TimeCommand,
    ::testing::Values(TimeEntry{{"23:45:10"}, 23 * 3600 + 45 * 60 + 10, false},
                      TimeEntry{{"7"}, 7 * 3600, false}, TimeEntry{{" 7:05 "}, 7 * 3600 + 5 * 60, false},
                      TimeEntry{{"0:0:0.99"}, 0, false}, TimeEntry{{""}, std::nullopt, false},
                      TimeEntry{{"   "}, std::nullopt, false}, TimeEntry{{"24:00", ""}, std::nullopt, true},
                      TimeEntry{
                          {"12:60", "12:00:60", "abc", "1:2:3:4", "-1", "12:30.5", "12::5", "12:00:00.", ""},
                          std::nullopt,
                          true},
                      TimeEntry{{std::string(200, '9'), "13:14:15"}, 13 * 3600 + 14 * 60 + 15, true}));

// A help file of 60 numbered lines.
std::string numberedLines(int count) {
    std::string text;
    // The last line also ends in a line break, and the viewer must not count an empty line after
    // it: the test below expects "of 60", not 61.
    for (int line = 1; line <= count; ++line) text += "line " + std::to_string(line) + "\r\n";
    return text;
}

void writeHelpFile(const MenuSession& session, std::string_view text) {
    // The bytes go out unchanged, line ends included, into the directory the session runs in, so
    // this must come before the command.
    writeFileBytes(session.directory.path / "README31.TXT",
                   std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

TEST(CommandProcessor, HelpViewerScrollsByLineAndPageToBothEndsAndEscapeLeaves) {
    MenuSession session;
    writeHelpFile(session, numberedLines(60));
    // A page is 24 lines, so the top line goes 1, 2, 26 and, at the end, 60 - 24 + 1 = 37. There
    // the next two keys change nothing. Home returns to 1, where up and page up change nothing
    // either, then page down gives 25 and up gives 24.
    for (const unsigned char key : {keys::down, keys::pageDown, keys::end, keys::pageDown, keys::down,
                                    keys::home, keys::up, keys::pageUp, keys::pageDown, keys::up})
        session.press(keys::extended(key));
    // The x means nothing to the viewer and must be ignored; Escape ends it.
    session.type("x").press(keys::escape);
    EXPECT_EQ(runCommandIn(session, "README31.COM"), -1);
    std::vector<std::string> firstRows;
    for (const auto& screen : session.textScreens)
        if (!screen.empty() && !screen[0].empty() && (firstRows.empty() || firstRows.back() != screen[0]))
            firstRows.push_back(screen[0]);
    const std::vector<std::string> expected{"line 1", "line 2",  "line 26", "line 37",
                                            "line 1", "line 25", "line 24"};
    EXPECT_EQ(firstRows, expected);
    EXPECT_TRUE(session.showed("line 60"));
    EXPECT_TRUE(session.showed(" README31.TXT   lines 37-60 of 60"));
}

TEST(CommandProcessor, HelpViewerDropsCarriageReturnsExpandsTabsAndSplitsLongLines) {
    MenuSession session;
    // Three things in one file: a tab, a line of 100 characters and a last line without a line
    // end.
    writeHelpFile(session, "a\tb\r\n" + std::string(100, 'x') + "\nlast");
    session.press(keys::escape);
    runCommandIn(session, "README31.COM");
    const auto screen = session.lastTextScreen();
    ASSERT_GE(screen.size(), 4u);
    // The tab fills up to column 8, so one letter is followed by seven blanks.
    EXPECT_EQ(screen[0], "a       b");
    EXPECT_EQ(screen[1], std::string(80, 'x'));
    // The 100 characters split into 80, the screen's width, and the 20 left over.
    EXPECT_EQ(screen[2], std::string(20, 'x'));
    EXPECT_EQ(screen[3], "last");
}

TEST(CommandProcessor, MissingHelpFileIsSaidInWordsUntilAKey) {
    MenuSession session;
    // The key comes only after three seconds, so the clock check below shows that the message
    // waits for it and does not time out sooner.
    session.wait(3).type(" ");
    EXPECT_EQ(runCommandIn(session, "README31.COM"), -1);
    EXPECT_TRUE(session.showed("The help file README31.TXT is not in the program's directory."));
    EXPECT_GE(session.t.machine.now(), seconds(3));
}

TEST(CommandProcessor, ShippedHelpFileExplainsEverySaverAndEverySetting) {
    const auto text = readFileBytes(std::filesystem::path(DROWSEL_SOURCE_DIR) / "data" / "README31.TXT");
    ASSERT_TRUE(text);
    const std::string help(text->begin(), text->end());
    for (const char* topic : {"Mirrored II",
                              "Menagerie",
                              "Night Moon",
                              "Crazy Circles III",
                              "Time Display",
                              "Trigonometry II",
                              "Spirals",
                              "Squares",
                              "Screen Message",
                              "Razaduz Uziru RO",
                              "Palette Prism",
                              "Depth of Pattern",
                              "Frequency of Color",
                              "Quarter, Half or Full Mirror",
                              "Building Color",
                              "Shift Interval",
                              "Analog or Digital",
                              "Large or Small",
                              "Maximum Size of Patterns",
                              "Small Spiral Patterns",
                              "Screen Clearing Rate",
                              "Screen Message Text",
                              "Rate of Color Change",
                              "Step Size",
                              "Enable Password Protection",
                              "Change the Pass Word",
                              "Warning Siren",
                              "PgUp",
                              "Escape",
                              "never the computer's clock"})
        EXPECT_NE(help.find(topic), std::string::npos) << topic;
    std::size_t lineStart = 0;
    for (std::size_t end = help.find('\n'); end != std::string::npos;
         end = help.find('\n', lineStart = end + 1))
        EXPECT_LE(end - lineStart, 80u) << "a line wider than the screen at " << lineStart;
}

TEST(CommandProcessor, UnknownOrMissingProgramsSayBadCommandForAboutTwoSecondsOrUntilAKey) {
    for (const bool keyPressed : {false, true}) {
        MenuSession session;
        // Queued before the command starts, the key is ready as soon as the message appears, so
        // the pause must end well before its two seconds.
        if (keyPressed) session.type(" ");
        const Nanoseconds started = session.t.machine.now();
        EXPECT_EQ(runCommandIn(session, "DROWSEL1.EXE"), -1);
        EXPECT_TRUE(session.showed("Bad command or file name"));
        const double shownFor = static_cast<double>(session.t.machine.now() - started) / 1e9;
        if (keyPressed) {
            EXPECT_LT(shownFor, 1.0);
        } else {
            EXPECT_NEAR(shownFor, 2.0, 0.1);
        }
    }
    MenuSession session;
    // A command that names no known program and carries an argument gets the same answer.
    runCommandIn(session, "FORMAT C:");
    EXPECT_TRUE(session.showed("Bad command or file name"));
}

// Puts a stand-in `dosbox` that records its arguments first on the PATH for the test's length.
class FakeDosBox {
public:
    // PATH is replaced, not extended, so while this object lives a DOSBox installed on the
    // computer cannot be found by name. The script needs no other directory: it names its shell by
    // full path.
    explicit FakeDosBox(const std::filesystem::path& binDirectory)
        : argumentsFile_(binDirectory / "arguments") {
        std::filesystem::create_directories(binDirectory);
        const auto script = binDirectory / "dosbox";
        // The stream is a temporary, closed at the end of this statement, so the script is
        // complete before it is made executable. It writes one line per argument, which keeps an
        // argument with blanks recognisable as one.
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                              << argumentsFile_.string() << "'\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        const char* path = std::getenv("PATH");
        // getenv gives null when PATH is not set, and a std::string must not be built from null.
        savedPath_ = path ? path : "";
        setPath(binDirectory.string());
    }
    ~FakeDosBox() { setPath(savedPath_); }
    // A copy would put the old PATH back when destroyed, while the first object was still in use.
    FakeDosBox(const FakeDosBox&) = delete;
    FakeDosBox& operator=(const FakeDosBox&) = delete;

    // The environment belongs to the whole process, and programs started from it inherit the
    // change.
    static void setPath(const std::string& path) { ::setenv("PATH", path.c_str(), 1); }
    // Empty when the script never ran, as the file then does not exist.
    std::vector<std::string> arguments() const {
        std::vector<std::string> lines;
        std::ifstream in(argumentsFile_);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

private:
    std::filesystem::path argumentsFile_;
    std::string savedPath_;
};

TEST(CommandProcessor, AnEarlierVersionInTheDirectoryRunsInDosBoxWithItsPathAsOneArgument) {
    TemporaryDirectory scratch;
    // The blank, semicolon, command substitution and lone quote would each upset a shell command
    // line, so the path arrives whole only if it is passed as a single argument.
    const auto programDirectory = scratch.path / "my dir; echo oops $(id) 'x";
    std::filesystem::create_directories(programDirectory);
    writeFileBytes(programDirectory / "DROWSEL2.EXE", Bytes{'M', 'Z'});
    const FakeDosBox dosbox(scratch.path / "bin");
    TestMachine t(programDirectory);
    // Sets an end to the run at five seconds of the machine's time.
    t.frontEnd.stopAt(seconds(5));
    EXPECT_EQ(t.run([](Machine& machine) { runCommand(machine, "DROWSEL2.EXE"); }), -1);
    const std::vector<std::string> expected{(programDirectory / "DROWSEL2.EXE").string(), "-exit"};
    EXPECT_EQ(dosbox.arguments(), expected);
    for (const auto& row : screenLines(t.machine)) EXPECT_EQ(row.find("Bad command"), std::string::npos);
}

TEST(CommandProcessor, WithoutTheFileOrWithoutDosBoxTheProgramIsABadCommand) {
    TemporaryDirectory scratch;
    const FakeDosBox dosbox(scratch.path / "bin");
    {
        MenuSession session; // no DROWSEL1.EXE there
        runCommandIn(session, "DROWSEL1.EXE");
        EXPECT_TRUE(session.showed("Bad command or file name"));
        EXPECT_TRUE(dosbox.arguments().empty()) << "DOSBox was not started";
    }
    {
        MenuSession session;
        writeFileBytes(session.directory.path / "DROWSEL1.EXE", Bytes{'M', 'Z'});
        // This directory is never created, so no dosbox can be found although the program file is
        // there. The destructor of the object above still restores the PATH saved at the start.
        FakeDosBox::setPath((scratch.path / "empty").string());
        runCommandIn(session, "DROWSEL1.EXE");
        EXPECT_TRUE(session.showed("Bad command or file name"));
    }
}

} // namespace
} // namespace drowsel::testing
