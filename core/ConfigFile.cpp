/*
 * Moves the settings between DZ31.CFG and a SettingsRecord, a whole record at a time, through the
 * machine's disk. Loading either fills the caller's record or prints the reason on the machine's
 * screen and ends the program with the fatal status. Saving reports a failure there and on
 * standard error, then lets the caller carry on.
 */
#include "core/ConfigFile.h"

#include "display/Machine.h"

#include <array>
#include <iostream>
#include <string_view>

namespace drowsel {
namespace {

constexpr std::array<std::string_view, 4> missingFileWarning{
    "************************* WARNING !!! **************************",
    "Drowsel's Configuration file is missing! Please place the file",
    "'DZ31.CFG' in the same directory with DZ31.EXE for the",
    "program to work. Contact programmer if file can't be replaced.",
};

// The text speaks of tampering, but the length is all that is tested: altered bytes in a file of
// the right size do not lead here.
constexpr std::array<std::string_view, 5> wrongLengthWarning{
    " ************************* WARNING !!! ***************************",
    "Drowsel's Configuration file has been tampered with. The program",
    "will not run with a modified file, as there are security measures",
    "that Drowsel provides, and likely will not run correctly with the",
    "modified file.",
};

template <std::size_t N> [[noreturn]] void warnAndEnd(Machine& machine, const std::array<std::string_view, N>& lines) {
    for (const auto line : lines) machine.print(line);
    machine.endProgram(exit_status::fatal);
}

// Shown where the file is there but the host will not let us read it: deleting it (as for an empty
// file) would destroy the user's settings, so we only say what is wrong.
[[noreturn]] void unreadableAndEnd(Machine& machine) {
    const std::string message = "Drowsel cannot read its configuration file 'DZ31.CFG' (check its permissions).";
    machine.print(message);
    std::cerr << "drowsel: " << message << '\n';
    machine.endProgram(exit_status::fatal);
}

} // namespace

void loadSettings(Machine& machine, SettingsRecord& settings) {
    Disk& disk = machine.disk();
    const auto bytes = disk.read(configFileName);
    if (!bytes) {
        // A failed read does not say why, so exists() separates a file that cannot be read from
        // one that is not there.
        if (disk.exists(configFileName)) unreadableAndEnd(machine);
        warnAndEnd(machine, missingFileWarning);
    }
    if (bytes->empty()) {
        disk.remove(configFileName);
        warnAndEnd(machine, missingFileWarning);
    }
    // This check must come before decoding, because the span below takes settingsRecordSize bytes
    // from the buffer without looking at its real size.
    if (bytes->size() != settingsRecordSize) warnAndEnd(machine, wrongLengthWarning);
    settings = decodeSettings(std::span<const std::uint8_t, settingsRecordSize>(bytes->data(), settingsRecordSize));
}

bool saveSettings(Machine& machine, const SettingsRecord& settings) {
    const auto bytes = encodeSettings(settings);
    // replace() answers with an error message, and an empty one means the file was written.
    const std::string error = machine.disk().replace(configFileName, Bytes(bytes.begin(), bytes.end()));
    if (error.empty()) return true;
    machine.print("Settings not saved: " + error);
    std::cerr << "drowsel: settings not saved: " << error << '\n';
    return false;
}

} // namespace drowsel
