/*
 * Checks the helpers behind the window's keys, speed, title and capture files without opening a
 * window. A pressed key is first tried as a host chord, and where that gives None the same key is
 * translated for the program. The capture tests work on real files in a temporary directory, while
 * the others only compare returned values.
 */
#include "frontend/Captures.h"
#include "frontend/SpeedSteps.h"
#include "frontend/WindowKeys.h"
#include "frontend/WindowTitle.h"
#include "tests/support/TestMachine.h"

#include <gtest/gtest.h>

#include <fstream>

namespace drowsel {
namespace {

using testing::TemporaryDirectory;

// The scancode stays zero, so the mappings have to decide by key code and modifiers alone.
SDL_Keysym keyWith(SDL_Keycode sym, Uint16 modifiers) {
    SDL_Keysym key{};
    key.sym = sym;
    key.mod = modifiers;
    return key;
}

TEST(WindowHostKeys, ChordsMapToTheirHostKeysEitherSideOfTheKeyboard) {
    struct Case {
        SDL_Keycode sym;
        Uint16 modifiers;
        HostKey expected;
    };
    // Left and right Ctrl or Alt are separate bits in SDL, and Num Lock and Caps Lock set bits of
    // their own. The mapping must therefore test for the wanted modifier, as comparing the whole
    // value would lose Ctrl+F12 while Num Lock is on.
    const Case cases[] = {
        {SDLK_RETURN, KMOD_LALT, HostKey::ToggleFullScreen},
        {SDLK_KP_ENTER, KMOD_RALT, HostKey::ToggleFullScreen},
        {SDLK_F5, KMOD_LCTRL, HostKey::ScreenShot},
        {SDLK_F7, KMOD_RCTRL, HostKey::ToggleRecording},
        {SDLK_F9, KMOD_LCTRL, HostKey::EndProgram},
        {SDLK_F11, KMOD_LCTRL, HostKey::SlowDown},
        {SDLK_F12, KMOD_RCTRL | KMOD_NUM, HostKey::SpeedUp},
        {SDLK_PAUSE, KMOD_LALT, HostKey::TogglePause},
        {SDLK_PAUSE, KMOD_RALT | KMOD_CAPS, HostKey::TogglePause},
    };
    for (const auto& [sym, modifiers, expected] : cases)
        EXPECT_EQ(hostKeyFor(keyWith(sym, modifiers)), expected)
            << SDL_GetKeyName(sym) << " mod " << modifiers;
}

TEST(WindowHostKeys, TheSameKeysWithoutTheirModifierGoToTheProgram) {
    // A wrong modifier counts like a missing one: Alt+F9 and Ctrl+Pause are no chords, though
    // Ctrl+F9 and Alt+Pause are.
    struct Case {
        SDL_Keycode sym;
        Uint16 modifiers;
    };
    // The program reads F5, F7, F9, F11, F12 and Enter itself; Pause alone and Shift+F7 are no chords.
    const Case cases[] = {{SDLK_F5, 0},     {SDLK_F7, KMOD_LSHIFT},  {SDLK_F9, KMOD_LALT},
                          {SDLK_F11, 0},    {SDLK_F12, KMOD_LALT},   {SDLK_PAUSE, 0},
                          {SDLK_RETURN, 0}, {SDLK_PAUSE, KMOD_LCTRL}};
    for (const auto& [sym, modifiers] : cases)
        EXPECT_EQ(hostKeyFor(keyWith(sym, modifiers)), HostKey::None)
            << SDL_GetKeyName(sym) << " mod " << modifiers;
    EXPECT_EQ(pcKeyFor(keyWith(SDLK_F11, 0)), keys::extended(keys::f11));
    EXPECT_EQ(pcKeyFor(keyWith(SDLK_RETURN, 0)), keys::enter);
}

TEST(WindowHostKeys, SpeedStepsClimbTheLadderFromAnyFactorAndStopAtItsEnds) {
    struct Case {
        double from;
        SpeedChange change;
        double expected;
    };
    // A factor between two steps moves to the neighbour in the asked direction: 3 goes up to 5 or
    // down to 2. Beyond the bottom the nearest end wins, so Slower from 0.05 gives 0.1, which is
    // in fact faster.
    const Case cases[] = {
        {1, SpeedChange::Faster, 2},      {1, SpeedChange::Slower, 0.5},   {2, SpeedChange::Faster, 5},
        {0.2, SpeedChange::Slower, 0.1},  {0.2, SpeedChange::Faster, 0.5}, {3, SpeedChange::Faster, 5},
        {3, SpeedChange::Slower, 2},      {0.1, SpeedChange::Slower, 0.1}, {1000, SpeedChange::Faster, 1000},
        {0.05, SpeedChange::Faster, 0.1}, {700, SpeedChange::Slower, 500}, {0.05, SpeedChange::Slower, 0.1},
    };
    for (const auto& [from, change, expected] : cases)
        EXPECT_DOUBLE_EQ(nextSpeedStep(from, change), expected)
            << from << (change == SpeedChange::Faster ? " faster" : " slower");
}

TEST(WindowHostKeys, TitleNamesTheProgramTheSaverAndWhatTheWindowIsDoing) {
    // The parts keep a fixed order, and an absent one drops out together with its dash. The two
    // flags are given by position, paused before recording, so swapping those members would still
    // compile but change the titles.
    EXPECT_EQ(windowTitle({}), "Drowsel 3.1");
    EXPECT_EQ(windowTitle({"Spirals", std::nullopt, false, true}), "Drowsel 3.1 - Spirals - REC");
    EXPECT_EQ(windowTitle({"", 0.5, true, true}), "Drowsel 3.1 - speed x0.5 - PAUSED - REC");
    EXPECT_EQ(windowTitle({"Night Moon", 20, false, false}), "Drowsel 3.1 - Night Moon - speed x20");
}

TEST(WindowHostKeys, CapturesAreNumberedOnAfterTheHighestOfEitherKind) {
    TemporaryDirectory program;
    const auto first = nextCaptureFile(program.path, "png");
    // The message reads the variant's string only when the check fails, which is when it holds
    // one.
    ASSERT_TRUE(std::holds_alternative<std::filesystem::path>(first)) << std::get<std::string>(first);
    EXPECT_EQ(std::get<std::filesystem::path>(first), program.path / "captures/drowsel-0001.png");
    EXPECT_TRUE(std::filesystem::is_directory(program.path / "captures"));

    // Just the first two names count. The next number follows the highest, 7, so the gap from 2 to
    // 6 stays open; reading the others would have led to 13 or 100. Each stream closes at the end
    // of its statement, so the files exist before the next call.
    for (const char* name : {"drowsel-0001.png", "drowsel-0007.gif", "drowsel-12a.png", "notes-0099.png",
                             "drowsel-x.png", "drowsel-.gif"})
        std::ofstream(program.path / "captures" / name) << "x";
    EXPECT_EQ(std::get<std::filesystem::path>(nextCaptureFile(program.path, "gif")),
              program.path / "captures/drowsel-0008.gif");
}

TEST(WindowHostKeys, ACaptureFolderThatCannotBeMadeIsAProblemInWords) {
    TemporaryDirectory program;
    // A plain file of that name keeps the directory from being created, whatever rights the user
    // has. The answer must then be the text alternative and mention the folder.
    std::ofstream(program.path / "captures") << "a file in the folder's place";
    const auto result = nextCaptureFile(program.path, "png");
    ASSERT_TRUE(std::holds_alternative<std::string>(result));
    EXPECT_NE(std::get<std::string>(result).find("captures"), std::string::npos);
}

} // namespace
} // namespace drowsel
