/*
 * Feeds arbitrary bytes to the program's readers, parsers, drawing code and prompts, and aborts
 * when a result breaks a stated rule. Where an entry needs choices, steer splits off the first
 * byte and the remainder becomes file content, a command string or keystrokes. The program's own
 * code then runs on a new Machine, and require checks the state it leaves behind. File content
 * goes into a MemoryDisk that the machine owns. A ProgramEnded exception counts as a normal
 * outcome of a run, not as a finding.
 */
#include "tests/support/FuzzEntries.h"

#include "core/ConfigFile.h"
#include "core/LogoPicture.h"
#include "core/PaletteFiles.h"
#include "display/Keyboard.h"
#include "frontend/KeyScript.h"
#include "menus/SettingsMenu.h"
#include "savers/SaverTable.h"
#include "tests/support/MemoryDisk.h"
#include "tests/support/SaverRun.h"
#include "tests/support/TestMachine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace drowsel::fuzzing {
namespace {

using testing::MemoryDisk;
using testing::seconds;

// A broken promise is a finding: the fuzzer keeps the input that caused it.
void require(bool holds, const char* promise) {
    if (holds) return;
    std::fprintf(stderr, "broken promise: %s\n", promise);
    // An abort cannot be caught on the way out, so a check that fails inside a machine run still
    // ends the process.
    std::abort();
}

Bytes bytesOf(Input input) { return Bytes(input.begin(), input.end()); }

// The first byte of an input that chooses how the rest is used, and the rest.
struct Steered {
    std::uint8_t choice = 0;
    // A view into the caller's bytes, so it must not outlive the input.
    Input rest;
};
Steered steer(Input input) {
    // An empty span has no front byte to read; it yields choice 0 and an empty rest.
    if (input.empty()) return {};
    return {input.front(), input.subspan(1)};
}

// Files of the right length are what get past the readers' length checks, and a fuzzer rarely
// guesses an exact length: with `fitted`, the content is cut or padded with zeros to that length.
Bytes fileContent(Input rest, bool fitted, std::size_t rightLength) {
    Bytes bytes = bytesOf(rest);
    // With a right length of 4, the bytes 1 2 become 1 2 0 0, and 1 2 3 4 5 become 1 2 3 4.
    if (fitted) bytes.resize(rightLength);
    return bytes;
}

// Hands a new disk to the machine and returns a reference for putting files on it. The reference
// is taken before the move and is good while the machine keeps that disk.
MemoryDisk& useMemoryDisk(Machine& machine) {
    auto disk = std::make_unique<MemoryDisk>();
    MemoryDisk& held = *disk;
    machine.setDisk(std::move(disk));
    return held;
}

// Indexed by the steering byte modulo 5, so any byte value gives a valid mode: 7 gives index 2,
// Mode9.
constexpr std::array<ScreenMode, 5> screenModes{ScreenMode::Text, ScreenMode::Mode8, ScreenMode::Mode9,
                                                ScreenMode::Mode12, ScreenMode::Mode13};

bool paletteIsSixBit(const Machine& machine) {
    return std::all_of(machine.palette().begin(), machine.palette().end(), [](const Rgb6& entry) {
        return entry.red < 64 && entry.green < 64 && entry.blue < 64;
    });
}

bool cursorOnGrid(const Machine& machine) {
    return machine.cursorRow() >= 1 && machine.cursorRow() <= machine.textRows() &&
           machine.cursorColumn() >= 1 && machine.cursorColumn() <= machine.textColumns();
}

// Runs `body` until it returns or the program ends.
template <typename Body> void untilEnded(Body body) {
    // Swallowing ProgramEnded lets the caller go on to check the machine after the program has
    // stopped midway.
    try {
        body();
    } catch (const ProgramEnded&) {
    }
}

// Opens a settings menu on its own copy of the record and leaves it with Enter, which saves.
void showInMenu(const SettingsRecord& loaded, const std::function<void(Machine&, SettingsRecord&)>& menu) {
    // The menu receives its record by reference, so it works on a copy and the next menu starts
    // from the loaded values again.
    SettingsRecord settings = loaded;
    testing::TestMachine t;
    // Set before the run, so that the save goes to memory and not to the directory the test
    // machine was given.
    useMemoryDisk(t.machine);
    t.frontEnd.typeAt(seconds(0.3), keys::enter);
    // A menu still open after the Enter is ended at 3 s instead of waiting for more keys.
    t.frontEnd.stopAt(seconds(3));
    t.run([&](Machine& machine) { menu(machine, settings); });
}

void showInSettingsMenus(const SettingsRecord& settings) {
    for (const auto& menu : saverSettingsMenus())
        showInMenu(settings, [&menu](Machine& machine, SettingsRecord& record) {
            runSettingsMenu(machine, record, menu);
        });
    showInMenu(settings, runPasswordSettings);
}

void showBySavers(const SettingsRecord& settings) {
    for (const auto& saver : saverTable()) {
        if (!saver.run) continue;
        // Built anew for each saver, so changes one saver makes to the program do not reach the
        // next.
        Program program = testing::shippedProgram();
        program.settings = settings;
        // Space is held from 0.15 s; a saver that has not returned by 0.3 s is given up, which is
        // no finding here.
        testing::runSaverHoldingSpace(saver.run, program, seconds(0.15), seconds(0.3));
    }
}

} // namespace

void readLogo(Input input) {
    Machine machine;
    MemoryDisk& disk = useMemoryDisk(machine);
    disk.put(logoFileName, bytesOf(input));
    machine.selectMode(ScreenMode::Mode12);
    machine.clearScreen();
    untilEnded([&] { showLogo(machine); });
    // Checked in both directions: a file with content must survive however damaged it is, and an
    // empty one must be gone.
    require(disk.exists(logoFileName) == !input.empty(), "only an empty logo file is removed");
    require(paletteIsSixBit(machine), "the logo's colours fit the DAC");
}

void loadPalettes(Input input) {
    const auto [choice, rest] = steer(input);
    Machine machine;
    MemoryDisk& disk = useMemoryDisk(machine);
    const bool fitted = (choice & 0x80) != 0;
    // Bits 0 to 5 select files 1 to 6 and bit 7 the fitting: 0x85 creates files 1 and 3, both with
    // the same content at the right length.
    for (int number = 1; number <= 6; ++number)
        if (choice & (1 << (number - 1)))
            disk.put("D31_EVA" + std::to_string(number) + ".PAL", fileContent(rest, fitted, 1028));
    PaletteSets palettes;
    loadPaletteSets(machine, palettes);
    for (const auto mode : {ScreenMode::Mode12, ScreenMode::Mode13}) {
        machine.selectMode(mode);
        // All six sets are checked, including those whose file was not put on the disk.
        for (int number = 1; number <= 6; ++number) {
            require(palettes.set(number)[0] == 0, "entry 0 of every set is black");
            applyPaletteSet(machine, palettes, number);
            require(paletteIsSixBit(machine), "an applied set fits the DAC");
        }
    }
}

void loadSettingsAndShowThem(Input input) {
    const auto [choice, rest] = steer(input);
    Machine machine;
    MemoryDisk& disk = useMemoryDisk(machine);
    const Bytes file = fileContent(rest, (choice & 1) != 0, settingsRecordSize);
    disk.put(configFileName, file);
    SettingsRecord settings;
    try {
        loadSettings(machine, settings);
    } catch (const ProgramEnded&) {
        // A record refused by ending the program leaves nothing to compare or show.
        return;
    }
    const auto loaded = encodeSettings(settings);
    // Encoding the loaded record must give the file back. With both end iterators std::equal also
    // compares lengths, so a file of another length that loads is reported.
    require(std::equal(loaded.begin(), loaded.end(), file.begin(), file.end()),
            "the record holds the file's bytes");
    showInSettingsMenus(settings);
    showBySavers(settings);
}

// Makes no check of its own; a finding here is a crash or an exception that escapes.
void drawCommandString(Input input) {
    const auto [choice, rest] = steer(input);
    Machine machine;
    machine.selectMode(screenModes[choice % screenModes.size()]);
    const std::string commands(rest.begin(), rest.end());
    // Twice: the colour and the turn carry over from one string to the next.
    machine.draw(commands);
    machine.draw(commands);
}

void typeIntoPrompts(Input input) {
    const auto [choice, rest] = steer(input);
    testing::TestMachine t;
    Machine& machine = t.machine;
    machine.selectMode(screenModes[choice % screenModes.size()]);
    if (choice & 0x08) machine.setTextGrid(43);
    // Done after the mode and grid are set, because the remainders use their size. On an 80-column
    // grid, choice 0x2B (43) selects Mode12 and 43 rows, then row 1 + 2 = 3 and column 1 + 43 =
    // 44.
    machine.locate(1 + (choice >> 4) % machine.textRows(), 1 + choice % machine.textColumns());

    Nanoseconds at = seconds(0.1);
    const Nanoseconds keySpacing = seconds(0.015);
    for (std::size_t i = 0; i < rest.size(); ++i, at += keySpacing) {
        // The bytes 00 48 41 (hex) type one extended key and then an A. The inner ++i consumes the
        // second byte, so a pair takes one 15 ms slot. A 0 at the very end has no partner and is
        // typed as a plain character.
        if (rest[i] == 0 && i + 1 < rest.size()) {
            t.frontEnd.typeAt(at, keys::extended(rest[++i]));
        } else {
            t.frontEnd.typeAt(at, std::string(1, static_cast<char>(rest[i])));
        }
    }
    // Enough Enters afterwards to finish every prompt the typing left open, even after a full buffer.
    for (int i = 0; i < 20; ++i, at += seconds(0.05)) t.frontEnd.typeAt(at, keys::enter);
    t.frontEnd.stopAt(at + seconds(0.5));
    t.run([&](Machine& m) {
        // The loop has no exit of its own: the stop time ends the program, and t.run catches that.
        for (;;) {
            m.inputInteger("Value");
            require(cursorOnGrid(m), "the cursor stays on the grid after an integer input");
            m.lineInput("", Echo::Masked);
            require(cursorOnGrid(m), "the cursor stays on the grid after a masked line input");
            m.inputText("Text");
            require(cursorOnGrid(m), "the cursor stays on the grid after a text input");
        }
    });
}

void parseKeys(Input input) {
    const std::string_view script(reinterpret_cast<const char*>(input.data()), input.size());
    const auto parsed = parseKeyScript(script);
    const auto* keys = std::get_if<std::vector<ScriptedKey>>(&parsed);
    if (!keys) {
        require(!std::get<KeyScriptError>(parsed).message.empty(), "a refused script says why");
        return;
    }
    // Two keys may share a time, since the comparison is strict.
    require(std::is_sorted(keys->begin(), keys->end(),
                           [](const ScriptedKey& a, const ScriptedKey& b) { return a.at < b.at; }),
            "keys come in the order of typing");
    for (const auto& key : *keys) {
        const bool typed = key.key.size() == 1;
        const bool extended = key.key.size() == 2 && key.key.front() == '\0';
        require(typed || extended, "every key is one character or an extended key");
        require(key.at >= 0, "no key is typed before the start");
    }
}

} // namespace drowsel::fuzzing
