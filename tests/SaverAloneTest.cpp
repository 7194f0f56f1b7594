/*
 * Tests running one saver without the menus, at three levels: runSaverAlone on a test machine, the
 * real process with its exit status and output, and the command line parser with the host window
 * lookup. The in-process tests use a small saver that counts its own runs, while the process tests
 * take the first saver in the table that has code. Parsing comes before takeXScreenSaverWindow,
 * which then changes the parsed command line in place.
 */
#include "core/SaverAlone.h"
#include "frontend/CommandLine.h"
#include "savers/SaverTable.h"
#include "tests/support/ProcessRun.h"
#include "tests/support/ShippedFiles.h"
#include "tests/support/TestMachine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <sstream>
#include <thread>

namespace drowsel {
namespace {

using testing::runDrowselProcess;
using testing::seconds;
using testing::TemporaryDirectory;

// Shows the depth setting, counts its own runs in it, and returns half a second later.
void countingSaver(Machine& machine, Program& program) {
    // Prints the value before adding one. The count grows only if the same settings are passed to
    // each run; loading them afresh would show the shipped depth every time.
    machine.printInteger(program.settings.mirroredDepth++);
    machine.delayLoop(500'000);
}

TEST(SaverAlone, StartsTheSaverAgainEachTimeItReturnsWithTheSettingsFromTheFile) {
    TemporaryDirectory directory;
    testing::installShippedFiles(directory.path);
    const std::int16_t shippedDepth = testing::shippedProgram().settings.mirroredDepth;
    testing::TestMachine test(directory.path);
    test.frontEnd.stopAt(seconds(3.2));
    const SaverEntry counting{'Z', "Counting", countingSaver};
    EXPECT_EQ(test.run([&](Machine& machine) { runSaverAlone(machine, counting); }), exit_status::timeLimit);
    // Reads the number at the start of the top row, and stoi throws if there is none.
    const int shown = std::stoi(testing::screenLines(test.machine).at(0));
    // Six runs of half a second before 3.2 s, give or take the cost of printing.
    EXPECT_GE(shown - shippedDepth, 5);
    // Without any printing cost, runs begin at 0, 0.5 and so on up to 3.0 s. The seventh prints
    // the shipped depth plus 6, and if delays push it past 3.2 s the last number shown is plus 5.
    EXPECT_LE(shown - shippedDepth, 6);
}

TEST(SaverAlone, WithoutItsSettingsFileTheSaverEndsOnTheFatalMessage) {
    TemporaryDirectory empty;
    testing::TestMachine test(empty.path);
    const SaverEntry counting{'Z', "Counting", countingSaver};
    EXPECT_EQ(test.run([&](Machine& machine) { runSaverAlone(machine, counting); }), exit_status::fatal);
}

// Table entries may have no function to run, and those are skipped. The result refers into the
// table itself and is not a copy.
const SaverEntry& firstBuiltSaver() {
    for (const auto& saver : saverTable())
        if (saver.run) return saver;
    throw std::logic_error("no saver is built");
}

TEST(SaverAlone, TheProcessShowsTheSaverByNameOrLetterAndNeverTheMenu) {
    TemporaryDirectory directory, output;
    testing::installShippedFiles(directory.path);
    const SaverEntry& saver = firstBuiltSaver();
    for (const std::string& name : {saverCommandName(saver.name), std::string(1, saver.letter)}) {
        const auto shot = output.path / (name + ".png");
        // The picture is taken at 3 seconds, before the limit of 4 ends the run, and goes to a
        // separate directory from the program's own files.
        const auto result = runDrowselProcess({"--headless", "--dir", directory.path.string(), "--saver",
                                               name, "--start-time", "10:00:00", "--until", "4", "--shot",
                                               "3:" + shot.string(), "--text"});
        EXPECT_EQ(result.status, exit_status::timeLimit) << result.err;
        EXPECT_EQ(result.out.find("Press a Key to start the Saver"), std::string::npos) << result.out;
        // An empty or barely started picture file would be smaller than this.
        EXPECT_GT(testing::readWholeFile(shot).size(), 100u) << name;
    }
}

TEST(SaverAlone, TheProcessEndsAtOnceOnSigterm) {
    TemporaryDirectory directory;
    testing::installShippedFiles(directory.path);
    testing::RunningDrowsel running({"--headless", "--dir", directory.path.string(), "--saver",
                                     saverCommandName(firstBuiltSaver().name)});
    // Gives the process time to start up. A SIGTERM that arrives before a program handles it kills
    // the program outright, and no exit status of its own would come back.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const auto signalled = std::chrono::steady_clock::now();
    const auto result = running.signalAndWait(SIGTERM);
    const auto took = std::chrono::steady_clock::now() - signalled;
    EXPECT_EQ(result.status, exit_status::ended) << result.err;
    EXPECT_LT(took, std::chrono::milliseconds(500));
}

TEST(SaverAlone, HelpNamesEveryOptionTheParserTakesAndVersionTellsTheVersion) {
    const auto help = runDrowselProcess({"--help"});
    EXPECT_EQ(help.status, 0);
    std::istringstream lines(help.out);
    std::vector<std::string> listed;
    // Cuts out the option's name: in "  --dir X" the next space is at 7, so five characters from
    // position 2 give "--dir". With no further space, the rest of the line is taken.
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("  -")) listed.push_back(line.substr(2, line.find(' ', 2) - 2));
    for (const auto& option : listed) {
        const std::vector<std::string_view> arguments{option};
        const auto parsed = parseCommandLine(arguments);
        // An option given without its value may well be an error, so only the "unknown option"
        // message counts as a failure.
        if (const auto* error = std::get_if<CommandLineError>(&parsed)) {
            EXPECT_EQ(error->message.find("unknown option"), std::string::npos) << option;
        }
    }
    // Guards the loop above, which would pass without checking anything if no option were listed.
    for (const char* option : {"--saver", "-window-id", "-root", "--version", "--headless", "--keys"})
        EXPECT_NE(std::find(listed.begin(), listed.end(), option), listed.end())
            << option << " is not listed";
    EXPECT_NE(help.out.find("Example: drowsel "), std::string::npos);

    const auto version = runDrowselProcess({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "Drowsel 3.1 (drowsel 3.1.0)\n");
}

TEST(SaverAlone, AnUnknownOptionGetsTheUsageAndStatusTwo) {
    const auto result = runDrowselProcess({"--sever", "spirals"});
    EXPECT_EQ(result.status, exit_status::usage);
    EXPECT_NE(result.err.find("unknown option \"--sever\""), std::string::npos);
    EXPECT_NE(result.err.find("Usage: drowsel"), std::string::npos);
    EXPECT_EQ(result.out, "");
}

TEST(SaverAlone, SaverAndHostWindowArgumentsAreCheckedWhenParsed) {
    struct Case {
        std::vector<std::string_view> arguments;
        std::string_view mentions;
    };
    // The window ids fail for different reasons: "0x" has no digits, "12ab" has hex digits without
    // the prefix, and "0" is well formed but names no window.
    const Case cases[] = {
        {{"--saver", "no-such-saver"}, "no saver \"no-such-saver\""},
        {{"--saver", "k"}, "no saver \"k\""},
        {{"-root"}, "need --saver"},
        {{"-window-id", "0x2a"}, "need --saver"},
        {{"--saver", "b", "-window-id", "0x"}, "X window id"},
        {{"--saver", "b", "-window-id", "12ab"}, "X window id"},
        {{"--saver", "b", "-window-id", "0"}, "X window id"},
    };
    for (const auto& [arguments, mentions] : cases) {
        const auto result = parseCommandLine(arguments);
        ASSERT_TRUE(std::holds_alternative<CommandLineError>(result)) << arguments[0] << ' ' << arguments[1];
        EXPECT_NE(std::get<CommandLineError>(result).message.find(mentions), std::string::npos)
            << std::get<CommandLineError>(result).message;
    }
}

TEST(SaverAlone, TheHostWindowComesFromWindowIdElseXScreenSaversVariable) {
    // If parsing fails, std::get throws and the test fails there, so later lines can rely on a
    // valid command line.
    const auto parse = [](std::vector<std::string_view> arguments) {
        return std::get<CommandLine>(parseCommandLine(arguments));
    };
    // Views a single char that has no terminating zero, so the length must be given.
    const std::string_view builtLetter{&firstBuiltSaver().letter, 1};

    auto explicitId = parse({"--saver", builtLetter, "-window-id", "0x1a00007"});
    // The function returns an error message or nothing, so nullopt means success. The id given on
    // the command line wins over the variable's 0x99.
    EXPECT_EQ(takeXScreenSaverWindow(explicitId, "0x99"), std::nullopt);
    EXPECT_EQ(explicitId.hostWindow->windowId, 0x1a00007u);

    auto fromVariable = parse({"--saver", builtLetter, "-root"});
    // A usable variable turns -root into a window id and clears the root flag. In the next case
    // nullptr plays the unset variable, and the root flag stays.
    EXPECT_EQ(takeXScreenSaverWindow(fromVariable, "0x3C00001"), std::nullopt);
    EXPECT_FALSE(fromVariable.hostWindow->root);
    EXPECT_EQ(fromVariable.hostWindow->windowId, 0x3c00001u);

    auto realRoot = parse({"--saver", builtLetter, "-root"});
    EXPECT_EQ(takeXScreenSaverWindow(realRoot, nullptr), std::nullopt);
    EXPECT_TRUE(realRoot.hostWindow->root);

    auto menus = parse({}); // the variable means nothing to the menus
    EXPECT_EQ(takeXScreenSaverWindow(menus, "0x99"), std::nullopt);
    EXPECT_FALSE(menus.hostWindow);

    // No window option is given here, yet the unreadable variable is still reported: with a saver
    // chosen, the variable is looked at regardless.
    auto damaged = parse({"--saver", builtLetter});
    EXPECT_NE(takeXScreenSaverWindow(damaged, "window"), std::nullopt);

    EXPECT_EQ(parse({"--saver", "spirals"}).saverLetter, 'G');
    EXPECT_EQ(saverCommandName("Crazy Circles III"), "crazy-circles-iii");
}

} // namespace
} // namespace drowsel
