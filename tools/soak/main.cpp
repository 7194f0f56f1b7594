// drowsel-soak: runs each built saver (or those named) alone for hours of virtual time, headless,
// with the settings and palette files of a directory, and reports its memory every virtual hour.
// Exit status 0 when no saver's heap grew after its first virtual minute beyond the allowance, 1 when
// one did, 2 for a bad command line or settings, 4 when none of the savers asked for is built yet.

#include "core/ConfigFile.h"
#include "core/PaletteFiles.h"
#include "display/Machine.h"
#include "tools/soak/Soak.h"

#include <cctype>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace drowsel;

struct SoakOptions {
    soak::SoakPlan plan;
    std::filesystem::path directory = ".";
    std::string letters; // empty: every built saver
};

const char* const usage =
    "usage: drowsel-soak [--hours H | --minutes M] [--report-every MINUTES] [--dir DIR] [--saver LETTER]...\n"
    "Runs each saver for H virtual hours (default 8) with DIR's DZ31.CFG and palette files.\n";

std::optional<double> positiveNumber(std::string_view text) {
    try {
        std::size_t used = 0;
        const double value = std::stod(std::string(text), &used);
        if (used == text.size() && value > 0) return value;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

std::optional<SoakOptions> parseOptions(int argc, char** argv) {
    SoakOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (i + 1 >= argc) return std::nullopt;
        const std::string_view value = argv[++i];
        if (option == "--dir") {
            options.directory = value;
        } else if (option == "--saver" && value.size() == 1) {
            options.letters += static_cast<char>(std::toupper(static_cast<unsigned char>(value[0])));
        } else if (const auto number = positiveNumber(value); number && option == "--hours") {
            options.plan.minutes = *number * 60;
        } else if (number && option == "--minutes") {
            options.plan.minutes = *number;
        } else if (number && option == "--report-every") {
            options.plan.reportEveryMinutes = *number;
        } else {
            return std::nullopt;
        }
    }
    return options;
}

// The program's settings and palette sets, read as at start-up; nothing when the settings are unusable.
std::optional<Program> loadProgram(const std::filesystem::path& directory) {
    Machine machine(MachineOptions{36000, 1, directory});
    Program program;
    try {
        loadSettings(machine, program.settings);
    } catch (const ProgramEnded&) {
        return std::nullopt;
    }
    loadPaletteSets(machine, program.palettes);
    return program;
}

bool chosen(const SoakOptions& options, char letter) {
    return options.letters.empty() || options.letters.find(letter) != std::string::npos;
}

} // namespace

int main(int argc, char** argv) {
    const auto options = parseOptions(argc, argv);
    if (!options) {
        std::cerr << usage;
        return 2;
    }
    const auto program = loadProgram(options->directory);
    if (!program) {
        std::cerr << "drowsel-soak: no usable DZ31.CFG in " << options->directory << '\n';
        return 2;
    }
    bool held = true;
    bool ranAny = false;
    for (const auto& saver : saverTable()) {
        if (!chosen(*options, saver.letter)) continue;
        if (!saver.run) {
            std::cout << saver.letter << ' ' << saver.name << ": not built yet\n";
            continue;
        }
        ranAny = true;
        const auto result = soak::soakSaver(saver.run, *program, options->plan);
        held = reportSoak(std::cout, saver, result, options->plan) && held;
        std::cout.flush();
    }
    if (!ranAny) return 4;
    return held ? 0 : 1;
}
