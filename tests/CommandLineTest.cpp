/*
 * Checks the command line at two levels. The first tests call the parser and the screen-text
 * printer directly and look at the returned options, the error message or the printed text. The
 * later ones start the built program as a child process and judge it by its exit status, its
 * standard output and its standard error. Tests that need the program to get past start-up first
 * fill a fresh directory with the data files. The statuses expected here are 1 for the program's
 * own fatal end, 2 for bad input or a shot not taken, and 3 for a run cut off by --until.
 */
#include "frontend/CommandLine.h"
#include "frontend/ScreenText.h"
#include "tests/support/ProcessRun.h"
#include "tests/support/TestMachine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace drowsel {
namespace {

using testing::readWholeFile;
using testing::runDrowselProcess;
using testing::seconds;
using testing::TemporaryDirectory;

// The list holds only views, so the text behind them must stay alive throughout the call.
std::variant<CommandLine, CommandLineError> parse(std::vector<std::string_view> arguments) {
    return parseCommandLine(arguments);
}

TEST(CommandLine, ParsesEveryOption) {
    TemporaryDirectory directory;
    const std::string dir = directory.path.string();
    const auto result = parse({"--headless", "--dir",  dir,           "--start-time", "23:59:58",
                               "--keys",     "1:a",    "--until",     "2.5",          "--shot",
                               "3:b.png",    "--shot", "1:a.png",     "--record",     "0.5-1.5:r.gif",
                               "--wav",      "w.wav",  "--text",      "--speed",      "2.5",
                               "--scale",    "3",      "--fullscreen"});
    // The error message is fetched only when the assertion fails, which is just when the variant
    // does not hold a CommandLine.
    ASSERT_TRUE(std::holds_alternative<CommandLine>(result)) << std::get<CommandLineError>(result).message;
    const auto& options = std::get<CommandLine>(result);
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.directory, directory.path);
    // 23 x 3600 + 59 x 60 + 58 = 86398.
    EXPECT_EQ(options.startSecondsSinceMidnight, 86398.0);
    ASSERT_EQ(options.keys.size(), 1u);
    EXPECT_EQ(options.keys[0].key, "a");
    EXPECT_EQ(options.until, seconds(2.5));
    ASSERT_EQ(options.shots.size(), 2u);
    EXPECT_EQ(options.shots[0].file, "a.png"); // in the order of their times
    // The shot for second 3 was given first, yet it comes second after the sorting.
    EXPECT_EQ(options.shots[1].at, seconds(3));
    ASSERT_TRUE(options.recording);
    EXPECT_EQ(options.recording->from, seconds(0.5));
    EXPECT_EQ(options.recording->to, seconds(1.5));
    EXPECT_EQ(options.recording->file, "r.gif");
    EXPECT_EQ(options.wav, std::filesystem::path{"w.wav"});
    EXPECT_TRUE(options.text);
    EXPECT_EQ(options.speed, 2.5);
    EXPECT_EQ(options.scale, 3);
    EXPECT_TRUE(options.fullscreen);
}

TEST(CommandLine, DefaultsAreAWindowAtScaleTwoInTheWorkingDirectory) {
    // std::get throws if parsing gave an error, so an empty argument list that was refused would
    // fail the test here.
    const auto options = std::get<CommandLine>(parse({}));
    EXPECT_FALSE(options.headless);
    EXPECT_EQ(options.directory, ".");
    EXPECT_FALSE(options.startSecondsSinceMidnight);
    EXPECT_EQ(options.scale, 2);
    EXPECT_EQ(options.speed, 1);
}

TEST(CommandLine, BadArgumentsSayWhatIsWrong) {
    struct Case {
        std::vector<std::string_view> arguments;
        std::string_view mentions;
    };
    // Several cases sit just beyond a limit: 24:00:00 is one second past the last valid time,
    // 1:02:03 lacks the hour's second digit, and 2-1 has its ends reversed. In the --keys case the
    // quotes belong to the expected text, so the message must quote the faulty entry alone and not
    // the whole script.
    const Case cases[] = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"--until"}, "--until needs a value"},
        {{"--until", "soon"}, "soon"},
        {{"--start-time", "24:00:00"}, "24:00:00"},
        {{"--start-time", "1:02:03"}, "HH:MM:SS"},
        {{"--shot", "3"}, "SECONDS:FILE.png"},
        {{"--shot", "3:"}, "SECONDS:FILE.png"},
        {{"--record", "2-1:r.gif"}, "FROM before TO"},
        {{"--record", "2:r.gif"}, "FROM-TO"},
        {{"--speed", "0"}, "--speed"},
        {{"--scale", "1.5"}, "--scale"},
        {{"--scale", "0"}, "--scale"},
        {{"--dir", "/nonexistent-drowsel-dir"}, "/nonexistent-drowsel-dir"},
        {{"--keys", "1:a 2:{nope}"}, "\"2:{nope}\""},
    };
    for (const auto& [arguments, mentions] : cases) {
        const auto result = parse(arguments);
        ASSERT_TRUE(std::holds_alternative<CommandLineError>(result)) << arguments[0];
        const auto& message = std::get<CommandLineError>(result).message;
        // Only a fragment is looked for, so the wording around it may change freely.
        EXPECT_NE(message.find(mentions), std::string::npos) << message;
    }
}

TEST(CommandLine, ScreenTextIsUtf8WithoutTrailingBlanksOrEmptyRows) {
    testing::TestMachine test;
    test.run([](Machine& machine) {
        machine.locate(2, 3);
        // These are code page 437 bytes: C9 CD BB are the box pieces and 82 is the accented e,
        // which must come out as Unicode characters.
        machine.print("\xC9\xCD\xBB caf\x82   ");
        machine.print("end");
    });
    std::ostringstream out;
    printScreenText(test.machine, out);
    // Row 1 was never written but stays as an empty line, because text follows it; only the empty
    // rows after "end" are dropped. Column 3 gives the two leading blanks.
    EXPECT_EQ(out.str(), "\n  \u2554\u2550\u2557 caf\u00e9\nend\n");
}

// The shipped data files in a fresh directory.
struct DataDirectory {
    // The member directory is created before this body runs, so the tool has a place to write to.
    // EXPECT is used because ASSERT returns from the function, which a constructor does not allow;
    // after a failure the test therefore carries on.
    DataDirectory() {
        EXPECT_EQ(std::system((std::string{DROWSEL_MAKEDATA} + " " + directory.path.string()).c_str()), 0);
    }
    TemporaryDirectory directory;
};

TEST(CommandLine, ProcessExitsWithTwoAndAClearMessageOnBadInput) {
    struct Case {
        std::vector<std::string> arguments;
        std::string mentions;
    };
    const Case cases[] = {
        {{"--headless", "--frobnicate"}, "--frobnicate"},
        {{"--headless", "--keys", "1:d 2:{spcae}"}, "\"2:{spcae}\""},
        {{"--headless", "--dir", "/nonexistent-drowsel-dir"}, "/nonexistent-drowsel-dir"},
    };
    for (const auto& [arguments, mentions] : cases) {
        const auto result = runDrowselProcess(arguments);
        // Bad input found by the parser and a bad key script must both end with status 2, with the
        // reason on standard error and nothing on standard output.
        EXPECT_EQ(result.status, 2) << mentions;
        EXPECT_NE(result.err.find(mentions), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "");
    }
}

TEST(CommandLine, ProcessStopsAtUntilWithThreeAndPrintsTheScreensTextWhenAsked) {
    DataDirectory data;
    const auto result = runDrowselProcess({"--headless", "--dir", data.directory.path.string(),
                                           "--start-time", "10:00:00", "--until", "3", "--text"});
    EXPECT_EQ(result.status, 3) << result.err;
    EXPECT_NE(result.out, "");
    // This finds a blank before any line end; the check of the last character covers a final line
    // that has no line end.
    EXPECT_EQ(result.out.find(" \n"), std::string::npos) << "a line ends in a blank";
    EXPECT_NE(result.out.back(), ' ');
}

TEST(CommandLine, ProcessEndingInTextModePrintsItsScreenInUtf8) {
    TemporaryDirectory empty; // no settings file: the program ends on its fatal message, in text mode
    const auto result = runDrowselProcess({"--headless", "--dir", empty.path.string(), "--until", "60"});
    // Status 1 rather than 3 shows that the program ended by itself, long before the 60 seconds of
    // --until.
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_NE(result.out.find("\u2554"), std::string::npos) << result.out; // the loading box's corner
    EXPECT_NE(result.out.find("DZ31.CFG"), std::string::npos) << result.out;
    EXPECT_EQ(result.out.find(" \n"), std::string::npos) << "a line ends in a blank";
    // With fewer than two characters, size() - 2 would wrap round to a huge position and substr
    // would throw.
    ASSERT_GE(result.out.size(), 2u);
    EXPECT_NE(result.out.substr(result.out.size() - 2), "\n\n") << "an empty row at the end";
}

TEST(CommandLine, TwoRunsWithTheSameStartTimeAndKeysGiveIdenticalShots) {
    DataDirectory data;
    TemporaryDirectory output;
    // The keys fall at 2, 3 and 3.5 seconds, so the first shot precedes them all, the second
    // follows one and the third follows all of them.
    const std::vector<double> shotTimes{1, 2.5, 4};
    // The run's name starts each file name, so the second run cannot overwrite the first one's
    // shots. The time is spelt by std::to_string both here and when reading back, as in
    // "first2.500000.png", and the two must stay alike.
    const auto shotsOfRun = [&](const std::string& run) {
        std::vector<std::string> arguments{
            "--headless", "--dir",  data.directory.path.string(), "--start-time",
            "10:00:00",   "--keys", "2:d 3:{space*3} 3.5:b",      "--until",
            "4.5"};
        for (double at : shotTimes) {
            arguments.push_back("--shot");
            arguments.push_back(std::to_string(at) + ":" +
                                (output.path / (run + std::to_string(at) + ".png")).string());
        }
        const auto result = runDrowselProcess(arguments);
        EXPECT_EQ(result.status, 3) << result.err;
        std::vector<std::string> shots;
        for (double at : shotTimes)
            shots.push_back(readWholeFile(output.path / (run + std::to_string(at) + ".png")));
        return shots;
    };
    const auto first = shotsOfRun("first");
    const auto second = shotsOfRun("second");
    for (std::size_t i = 0; i < shotTimes.size(); ++i) {
        // Without this, two missing or empty files would compare as equal and the test would prove
        // nothing.
        EXPECT_GT(first[i].size(), 100u) << shotTimes[i];
        // EXPECT_TRUE keeps a failure from printing the binary contents of both pictures, as
        // EXPECT_EQ would.
        EXPECT_TRUE(first[i] == second[i]) << "the shots at " << shotTimes[i] << " s differ";
    }
}

TEST(CommandLine, ProcessReportsAShotItCouldNotTake) {
    DataDirectory data;
    // The first shot has no directory to go to, and the second is due at 5 seconds when the run
    // stops at 1. Both must be named, and the status becomes 2 instead of the usual 3.
    const auto result =
        runDrowselProcess({"--headless", "--dir", data.directory.path.string(), "--until", "1", "--shot",
                           "0.5:/nonexistent-drowsel-dir/a.png", "--shot", "5:late.png"});
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("/nonexistent-drowsel-dir/a.png"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("late.png"), std::string::npos) << result.err;
}

} // namespace
} // namespace drowsel
