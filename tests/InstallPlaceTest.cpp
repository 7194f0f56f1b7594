/*
 * Checks where the program finds its data and in which directory it runs. The per-user directory
 * is worked out from two environment-style strings, the installed data from the executable's path,
 * and seeding copies the shipped files into the user's directory. The choice of program directory
 * brings these together, with the presence of the settings file DZ31.CFG deciding between the
 * candidates. The tests work in temporary directories, except the last, which compares the
 * packaged XScreenSaver files with the saver table.
 */
#include "frontend/CommandLine.h"
#include "frontend/UserDirectory.h"
#include "savers/SaverTable.h"
#include "tests/support/ProcessRun.h"
#include "tests/support/ShippedFiles.h"
#include "tests/support/TestMachine.h"

#include <gtest/gtest.h>

#include <fstream>

namespace drowsel {
namespace {

namespace fs = std::filesystem;
using testing::readWholeFile;
using testing::TemporaryDirectory;

// The first argument wins if it is an absolute path. A null, empty or relative one falls back to
// .local/share under the second, which must itself be absolute, or there is no directory at all.
TEST(InstallPlace, PerUserDirectoryFollowsTheBaseDirectoryRules) {
    EXPECT_EQ(perUserDirectory("/x/data", "/home/u"), fs::path{"/x/data/drowsel"});
    EXPECT_EQ(perUserDirectory(nullptr, "/home/u"), fs::path{"/home/u/.local/share/drowsel"});
    EXPECT_EQ(perUserDirectory("relative/data", "/home/u"), fs::path{"/home/u/.local/share/drowsel"});
    EXPECT_EQ(perUserDirectory("", "/home/u"), fs::path{"/home/u/.local/share/drowsel"});
    EXPECT_EQ(perUserDirectory(nullptr, nullptr), std::nullopt);
    EXPECT_EQ(perUserDirectory(nullptr, "home"), std::nullopt);
}

TEST(InstallPlace, InstalledDataIsFoundBesideTheExecutableOnlyWhenItHoldsTheSettings) {
    TemporaryDirectory prefix;
    fs::create_directories(prefix.path / "bin");
    const fs::path data = prefix.path / "share/drowsel";
    fs::create_directories(data);
    // The directory exists but is still empty, which is not enough. No executable is created in
    // bin either: its path alone leads to share/drowsel.
    EXPECT_EQ(installedDataDirectory(prefix.path / "bin/drowsel"), std::nullopt);
    testing::installShippedFiles(data);
    EXPECT_EQ(installedDataDirectory(prefix.path / "bin/drowsel"), data);
}

TEST(InstallPlace, SeedingCopiesOnlyMissingFilesAndKeepsTheSettingsPrivate) {
    TemporaryDirectory shipped, home;
    testing::installShippedFiles(shipped.path);
    const fs::path user = home.path / "share/drowsel";
    fs::create_directories(user);
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the seeding looks at it.
    std::ofstream(user / "D31_EVA2.PAL") << "the user's own";

    // An empty string means success; otherwise the text tells the problem.
    ASSERT_EQ(seedMissingFiles(shipped.path, user), "");
    EXPECT_EQ(readWholeFile(user / "D31_EVA2.PAL"), "the user's own");
    EXPECT_EQ(readWholeFile(user / "DZ31.PCX"), readWholeFile(shipped.path / "DZ31.PCX"));
    EXPECT_EQ(readWholeFile(user / "DZ31.CFG"), readWholeFile(shipped.path / "DZ31.CFG"));
    // Exactly read and write for the owner, with nothing for group or others.
    EXPECT_EQ(fs::status(user / "DZ31.CFG").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    // The appended word makes the user's settings differ from the shipped ones; a second seeding
    // that copied them again would make both equal.
    std::ofstream(user / "DZ31.CFG", std::ios::app) << "changed";
    ASSERT_EQ(seedMissingFiles(shipped.path, user), "");
    EXPECT_NE(readWholeFile(user / "DZ31.CFG"), readWholeFile(shipped.path / "DZ31.CFG"))
        << "a second seeding overwrote";
}

TEST(InstallPlace, WithoutDirTheProgramRunsWhereItsSettingsAre) {
    TemporaryDirectory working, shipped, home;
    testing::installShippedFiles(shipped.path);
    const fs::path user = home.path / "drowsel";

    // Not installed: the working directory, as always.
    EXPECT_EQ(std::get<fs::path>(programDirectoryWithoutDirOption({working.path, std::nullopt, user})),
              working.path);
    // Without installed data the user's directory must not even be created.
    EXPECT_FALSE(fs::exists(user));
    // Installed: the per-user directory, seeded.
    EXPECT_EQ(std::get<fs::path>(programDirectoryWithoutDirOption({working.path, shipped.path, user})), user);
    EXPECT_TRUE(fs::exists(user / "DZ31.CFG"));
    // Installed, but the working directory has its own settings: those.
    std::ofstream(working.path / "DZ31.CFG") << "x";
    // The user's directory was seeded above and still loses to the working directory. One letter
    // is enough there, as the file's presence counts and not its content.
    EXPECT_EQ(std::get<fs::path>(programDirectoryWithoutDirOption({working.path, shipped.path, user})),
              working.path);
    // Installed, no settings here and nowhere to seed: a problem, not a silent run elsewhere.
    fs::remove(working.path / "DZ31.CFG");
    // The result holds either a path or a text describing the problem.
    EXPECT_TRUE(std::holds_alternative<std::string>(
        programDirectoryWithoutDirOption({working.path, shipped.path, std::nullopt})));
}

TEST(InstallPlace, EverySaverHasItsXScreenSaverSettingsFile) {
    const fs::path configs = fs::path{DROWSEL_SOURCE_DIR} / "packaging/xscreensaver";
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(configs)) files += entry.path().extension() == ".xml";
    // The count catches a file left over from a saver no longer in the table; the loop below
    // catches a saver whose file is missing or carries another name.
    EXPECT_EQ(files, saverTable().size()) << "a settings file of no saver";
    for (const auto& saver : saverTable()) {
        const std::string hack = "drowsel-" + saverCommandName(saver.name);
        const std::string text = readWholeFile(configs / (hack + ".xml"));
        EXPECT_NE(text.find("<screensaver name=\"" + hack + "\" _label=\"Drowsel: " + saver.name + "\">"),
                  std::string::npos)
            << hack << ".xml is missing or names another hack";
    }
}

} // namespace
} // namespace drowsel
