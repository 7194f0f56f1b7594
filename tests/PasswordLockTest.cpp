// The lock: with protection on, no keys but the password lead to the main menu, the lock-out takes no
// input at all, and the password shows nowhere, neither on the screen nor in what the process prints.

#include "core/MainMenu.h"
#include "core/ShippedSettings.h"
#include "display/Keyboard.h"
#include "tests/support/ProcessRun.h"
#include "tests/support/ShippedFiles.h"
#include "tests/support/TestMachine.h"

#include <fstream>
#include <gtest/gtest.h>
#include <random>

namespace drowsel::testing {
namespace {

constexpr std::string_view password = "hunter";

// The settings are written after the shipped files are installed, so this record is the one the
// program reads.
void installProtected(const std::filesystem::path& directory, bool siren) {
    installShippedFiles(directory);
    SettingsRecord settings = shippedSettings();
    settings.passwordEnabled = 1;
    settings.sirenEnabled = siren ? 1 : 0;
    SettingsRecord::storeText(settings.password, password);
    const auto bytes = encodeSettings(settings);
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // program starts. Binary mode keeps bytes that look like line ends unchanged.
    std::ofstream(directory / "DZ31.CFG", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Keys typed at given moments into the whole program, and what the screen went through.
struct KeyPlan {
    std::vector<std::pair<Nanoseconds, std::string>> keys;
    // Called at every frame boundary, for keys that depend on what the program shows.
    std::function<void(Machine&, const Frame&)> onFrame;
    Nanoseconds stopAt = seconds(8);
};

struct ProtectedRun {
    int menusShown = 0; // times the program went into the main menu's mode 12
    std::vector<std::string> finalScreen;
};

// Runs the whole program in a directory of its own until plan.stopAt. The directory is declared
// before the machine and so outlives it. Every plan must leave the program running, since an end
// of its own would fail the timeLimit check.
ProtectedRun runProtected(const KeyPlan& plan, bool siren = false) {
    TemporaryDirectory directory;
    installProtected(directory.path, siren);
    TestMachine t(directory.path);
    for (const auto& [at, key] : plan.keys) t.frontEnd.typeAt(at, key);
    t.frontEnd.stopAt(plan.stopAt);
    ProtectedRun run;
    ScreenMode lastMode = ScreenMode::Text;
    t.frontEnd.onFrame = [&](Machine& machine, const Frame& frame) {
        // Counts changes into mode 12, not frames in it, so a menu that stays up for seconds
        // counts once. The previous mode must therefore be updated after this test.
        if (frame.mode == ScreenMode::Mode12 && lastMode != ScreenMode::Mode12) ++run.menusShown;
        lastMode = frame.mode;
        if (plan.onFrame) plan.onFrame(machine, frame);
    };
    EXPECT_EQ(t.run([](Machine& machine) { runDrowsel(machine); }), exit_status::timeLimit);
    run.finalScreen = screenLines(t.machine);
    return run;
}

bool shows(const std::vector<std::string>& screen, std::string_view text) {
    for (const auto& row : screen)
        if (row.find(text) != std::string::npos) return true;
    return false;
}

// `keys` one after another from 0.5 s on, 40 ms apart, then Enter.
KeyPlan typed(const std::vector<std::string>& keys) {
    // Five keys go in at 0.50, 0.54, 0.58, 0.62 and 0.66 s, Enter follows at 1.20 s and the run
    // stops at 2.70 s. With no keys at all, Enter comes at 1.0 s. The spacing gives the program
    // time to take keys out of the buffer, which would otherwise fill up and drop some.
    KeyPlan plan;
    Nanoseconds at = seconds(0.5);
    for (const auto& key : keys) {
        plan.keys.emplace_back(at, key);
        at += seconds(0.04);
    }
    plan.keys.emplace_back(at + seconds(0.5), keys::enter);
    plan.stopAt = at + seconds(2);
    return plan;
}

std::vector<std::string> everyExtendedKey() {
    std::vector<std::string> keys;
    // All 256 scan codes are tried, whether or not a real key produces them.
    for (int scanCode = 0; scanCode < 256; ++scanCode)
        keys.push_back(keys::extended(static_cast<unsigned char>(scanCode)));
    return keys;
}

std::vector<std::string> everyControlKey() {
    std::vector<std::string> keys;
    // Enter is left out because it would submit the line before the remaining keys are typed.
    for (int code = 1; code < 32; ++code)
        if (code != '\r') keys.emplace_back(1, static_cast<char>(code));
    keys.emplace_back("\x7F");
    return keys;
}

std::vector<std::string> charactersOf(std::string_view text) {
    std::vector<std::string> keys;
    for (const char c : text) keys.emplace_back(1, c);
    return keys;
}

struct LockCase {
    const char* name;
    std::vector<std::string> keys;
};

class WithoutThePassword : public ::testing::TestWithParam<LockCase> {};

TEST_P(WithoutThePassword, NoKeysReachTheMenu) {
    const auto run = runProtected(typed(GetParam().keys));
    EXPECT_EQ(run.menusShown, 0);
    EXPECT_TRUE(shows(run.finalScreen, "Access Terminated!"));
}

// Each case ends with the Enter that typed() adds, so "Nothing" submits an empty line. "hunterr"
// and two backspaces come to "hunte", one letter short. "LongerLine" begins with the right
// password, and the Escape case has it complete before the last key, yet neither may pass.
INSTANTIATE_TEST_SUITE_P(Keys, WithoutThePassword,
                         ::testing::Values(LockCase{"EveryExtendedKey", everyExtendedKey()},
                                           LockCase{"EveryControlKey", everyControlKey()},
                                           LockCase{"OtherCase", charactersOf("HUNTER")},
                                           LockCase{"Prefix", charactersOf("hunte")},
                                           LockCase{"LongerLine", charactersOf("hunterhunter")},
                                           LockCase{"EscapeAfterThePassword",
                                                    {"h", "u", "n", "t", "e", "r", keys::escape}},
                                           LockCase{"BackspaceIntoThePassword", charactersOf("hunterr\b\b")},
                                           LockCase{"Nothing", {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PasswordLock, AFullKeyboardBufferDropsKeysButNeverPasses) {
    KeyPlan plan;
    // All at one moment: the buffer takes 15 and drops the rest, the password and Enter among them.
    for (const auto& key : charactersOf("xxxxxxxxxxxxxxxhunter\r")) plan.keys.emplace_back(seconds(0.5), key);
    // The burst's own Enter was among the dropped keys, so the box is still waiting. This one
    // submits a line made of nothing but x.
    plan.keys.emplace_back(seconds(2), keys::enter);
    plan.stopAt = seconds(4);
    const auto run = runProtected(plan);
    EXPECT_EQ(run.menusShown, 0);
    EXPECT_TRUE(shows(run.finalScreen, "Access Terminated!"));
}

TEST(PasswordLock, RandomKeySequencesWithoutThePasswordsFirstLetterNeverPass) {
    // The fixed seed repeats the same sequences on every run, so a failing sequence number can be
    // tried again.
    std::mt19937 random(31);
    std::uniform_int_distribution<int> length(0, 40), byte(1, 255), kind(0, 3);
    for (int sequence = 0; sequence < 100; ++sequence) {
        std::vector<std::string> keys;
        // A length of 0 is possible and leaves Enter alone.
        for (int i = length(random); i > 0; --i) {
            const int code = byte(random);
            // One key in four on average is an extended one.
            if (kind(random) == 0) {
                keys.push_back(keys::extended(static_cast<unsigned char>(code)));
            } else if (code != 'h' && code != '\r') {
                // Without the small h the password cannot be spelled, and without Enter the line
                // is submitted once, at the end. A code that is skipped is not replaced, so the
                // sequence just gets shorter.
                keys.emplace_back(1, static_cast<char>(code));
            }
        }
        const auto run = runProtected(typed(keys));
        // Stops at the first sequence that gets through instead of running the rest.
        ASSERT_EQ(run.menusShown, 0) << "sequence " << sequence;
    }
}

TEST(PasswordLock, ASpaceBarHeldOutOfASaverLocksInsteadOfReturningToTheMenu) {
    KeyPlan plan;
    Nanoseconds at = seconds(0.5);
    // The password and Enter open the main menu, and G then starts a saver from it.
    for (const auto& key : charactersOf("hunter\rg")) {
        plan.keys.emplace_back(at, key);
        at += seconds(0.04);
    }
    // Held from the saver on through the password box, then let go and Enter pressed.
    const Nanoseconds holdFrom = at + seconds(3), letGo = holdFrom + seconds(4);
    plan.onFrame = [=](Machine& machine, const Frame& frame) {
        // Pressing the key again at every frame stands in for keyboard repeat. The first space
        // ends the saver, and those after it land in the password box.
        if (frame.virtualTime >= holdFrom && frame.virtualTime < letGo) machine.keyboard().press(keys::space);
    };
    plan.keys.emplace_back(letGo + seconds(0.5), keys::enter);
    plan.stopAt = letGo + seconds(2);
    const auto run = runProtected(plan);
    EXPECT_EQ(run.menusShown, 1) << "only the menu after the password typed at start";
    EXPECT_TRUE(shows(run.finalScreen, "Access Terminated!"));
}

TEST(PasswordLock, TheLockOutTakesNoInputAndShowsNothingNew) {
    KeyPlan plan = typed(charactersOf("wrong"));
    // Taken before stopAt is moved further out. For "wrong" this is 2.7 s, 1.5 s after Enter, when
    // the lock-out screen has long been drawn.
    const Nanoseconds locked = plan.stopAt;
    std::vector<std::string> later = charactersOf("hunter\r");
    for (const auto& key : everyExtendedKey()) later.push_back(key);
    // Seven characters and 256 extended keys, 50 ms apart, take about 13.2 s and so fit into the
    // 20 s that follow.
    for (std::size_t i = 0; i < later.size(); ++i)
        plan.keys.emplace_back(locked + seconds(0.05) * i, later[i]);
    plan.stopAt = locked + seconds(20);
    int framesChangedWhileLocked = 0;
    std::size_t keysWaiting = 0;
    plan.onFrame = [&](Machine& machine, const Frame& frame) {
        // Any redraw after this moment counts, so the lock-out may not even echo a key.
        if (frame.virtualTime > locked && frame.changed()) ++framesChangedWhileLocked;
        // Overwritten at every frame, so the value left is the one from the end of the run.
        keysWaiting = machine.keyboard().size();
    };
    // The siren is on here, so the run also shows that sounding it neither takes keys nor redraws
    // the screen.
    const auto run = runProtected(plan, true);
    EXPECT_EQ(run.menusShown, 0);
    EXPECT_EQ(framesChangedWhileLocked, 0);
    EXPECT_EQ(keysWaiting, Keyboard::capacity) << "the buffer fills up and nothing takes from it";
}

// ---- What the process prints ------------------------------------------------------------------------

struct PrintCase {
    const char* name;
    std::string keys;
    std::vector<std::string> more;
    int status;
};

class PasswordNotPrinted : public ::testing::TestWithParam<PrintCase> {};

TEST_P(PasswordNotPrinted, NeitherOnStandardOutputNorOnStandardError) {
    TemporaryDirectory directory;
    installProtected(directory.path, true);
    // The password is itself part of the arguments, so a program that merely echoed its command
    // line would fail too.
    std::vector<std::string> arguments{"--headless", "--dir",  directory.path.string(), "--start-time",
                                       "10:00:00",   "--keys", GetParam().keys};
    arguments.insert(arguments.end(), GetParam().more.begin(), GetParam().more.end());
    const auto result = runDrowselProcess(arguments);
    // Checked first because a run that broke off early would print no password either and prove
    // nothing.
    EXPECT_EQ(result.status, GetParam().status) << result.err;
    EXPECT_EQ(result.out.find(password), std::string::npos) << result.out;
    EXPECT_EQ(result.err.find(password), std::string::npos) << result.err;
}

// The first run ends by Enter at the main menu and gives 0, while the three cut short by --until
// give 3. Between them they stop in the box, in the lock-out and at the menu. The wrong entry
// "hunterx" contains the password, so the search would find it if the lock-out printed what was
// typed.
INSTANTIATE_TEST_SUITE_P(
    Runs, PasswordNotPrinted,
    ::testing::Values(
        PrintCase{"RightPasswordThenEnterAtTheMenu", "1:hunter{enter} 4:{enter}", {"--until", "8"}, 0},
        PrintCase{"StoppedWhileTypingIt", "1:hunter", {"--until", "3", "--text"}, 3},
        PrintCase{"StoppedInTheLockOut", "1:hunterx{enter}", {"--until", "4", "--text"}, 3},
        PrintCase{"StoppedAtTheMenu", "1:hunter{enter}", {"--until", "5", "--text"}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace drowsel::testing
