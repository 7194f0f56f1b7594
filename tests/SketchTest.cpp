/*
 * Runs the sketch program as a separate process, through the shell, and judges it from outside.
 * Each script is written to a temporary directory; what comes back is the exit status, the text on
 * standard error and the picture file, if there is one.
 */
#include "tests/support/TestMachine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace drowsel {
namespace {

std::string readWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct SketchRun {
    int status = -1;
    std::string errors;
};

// Runs the sketch pad on `script` (written to a file), drawing into `picture`.
SketchRun runSketch(const testing::TemporaryDirectory& directory, const std::string& script,
                    const std::filesystem::path& picture) {
    const auto scriptPath = directory.path / "script.bas";
    const auto errorsPath = directory.path / "errors.txt";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // script before the command reads it.
    std::ofstream(scriptPath, std::ios::binary) << script;
    const auto quoted = [](const std::filesystem::path& path) { return "'" + path.string() + "'"; };
    const std::string command = quoted(DROWSEL_SKETCH) + " " + quoted(scriptPath) + " " + quoted(picture) +
                                " 2> " + quoted(errorsPath);
    const int status = std::system(command.c_str());
    // std::system gives a wait status, not the exit code, so it has to be unpacked; -1 stands for
    // a command that did not exit normally.
    return SketchRun{WIFEXITED(status) ? WEXITSTATUS(status) : -1, readWhole(errorsPath)};
}

TEST(SketchTest, ScriptBecomesAPicture) {
    testing::TemporaryDirectory directory;
    const auto picture = directory.path / "out.png";
    // Besides drawing statements the script holds a blank line, both comment forms, one of them in
    // lower case, and a LINE without a start point, all of which must be accepted.
    const SketchRun run = runSketch(directory,
                                    "' a small picture\n"
                                    "SCREEN 13\n"
                                    "\n"
                                    "CIRCLE (160,100),50,4,,,0.5\n"
                                    "PAINT (160,100),2,4\n"
                                    "LINE (10,10)-(100,60),14,BF\n"
                                    "LINE -(300,190),9,,&HF0F0\n"
                                    "PSET (5,5)\n"
                                    "DRAW \"C12 BM20,150 TA=30; F20 L40 E20\"\n"
                                    "rem text\n"
                                    "COLOR 7\n"
                                    "LOCATE 2,20\n"
                                    "PRINT \"Hello\";\n"
                                    "PALETTE 2,63\n",
                                    picture);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(readWhole(picture).substr(0, 8), "\x89PNG\r\n\x1a\n");
}

TEST(SketchTest, BadLineIsNamedAndEndsWithStatus2) {
    // The number between the colons is the line of the faulty statement, counted from 1: in the
    // second script SCREEN 13 and CLS pass and WOBBLE fails as :3:.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"SCREEN 13\nLINE (1,2)-(3\n", ":2:"},  {"SCREEN 13\nCLS\nWOBBLE 3\n", ":3:"}, {"SCREEN 7\n", ":1:"},
        {"SCREEN 13\nCIRCLE (1,2),x\n", ":2:"}, {"SCREEN 13\nDRAW \"R10\n", ":2:"},
    };
    for (const auto& [script, lineName] : cases) {
        // A new directory for each case, so that a picture found below can only come from this
        // run.
        testing::TemporaryDirectory directory;
        const auto picture = directory.path / "out.png";
        const SketchRun run = runSketch(directory, script, picture);
        EXPECT_EQ(run.status, 2) << script;
        EXPECT_NE(run.errors.find(lineName), std::string::npos) << run.errors;
        EXPECT_FALSE(std::filesystem::exists(picture));
    }
}

} // namespace
} // namespace drowsel
