// drowsel: parses the command line, runs the program (or one saver alone) on the machine with the
// chosen front-end, and turns the program's end into the exit status.

#include "core/MainMenu.h"
#include "core/SaverAlone.h"
#include "display/Machine.h"
#include "frontend/CommandLine.h"
#include "frontend/Headless.h"
#include "frontend/ScreenText.h"
#include "frontend/StopSignal.h"
#include "frontend/UserDirectory.h"
#include "frontend/Window.h"
#include "savers/SaverTable.h"

#include <cstdlib>
#include <ctime>
#include <exception>
#include <iostream>

namespace {

using namespace drowsel;

// Local time of day by the host's clock, in whole seconds: 10:30:15 gives 36000 + 1800 + 15 =
// 37815.
double hostSecondsSinceMidnight() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
}

MachineOptions machineOptionsFor(const CommandLine& options) {
    MachineOptions machine;
    machine.startSecondsSinceMidnight =
        options.startSecondsSinceMidnight.value_or(hostSecondsSinceMidnight());
    machine.speed = options.speed;
    machine.directory = options.directory;
    return machine;
}

// The program finishes by throwing ProgramEnded, which carries the status, so nothing is returned
// after the calls: the menu loop in runDrowselAnnouncingSavers has no exit of its own. Other
// exceptions pass through to main.
int runProgram(Machine& machine, const CommandLine& options, const SaverAnnouncer& announceSaver) {
    try {
        if (options.saverLetter) {
            // The letter must name an entry of the saver table by this point, as the result is
            // dereferenced directly.
            const SaverEntry& saver = *findSaver(*options.saverLetter);
            if (announceSaver) announceSaver(saver.name);
            runSaverAlone(machine, saver);
        }
        runDrowselAnnouncingSavers(machine, announceSaver);
    } catch (const ProgramEnded& ended) {
        return ended.status;
    }
}

// The machine holds a bare pointer to the front-end and outlives it in both callers, so the
// pointer is cleared before returning. An empty announcer is allowed; runProgram tests it before
// calling.
int runWith(FrontEnd& frontEnd, Machine& machine, Session& session, const CommandLine& options,
            const SaverAnnouncer& announceSaver = {}) {
    machine.setFrontEnd(&frontEnd);
    const int status = session.finish(machine.now(), runProgram(machine, options, announceSaver));
    machine.setFrontEnd(nullptr);
    // A program that ends in text mode has its last screen copied to standard output; one that
    // ends in graphics mode needs options.text for that.
    if (!machine.isGraphicsMode() || options.text) printScreenText(machine, std::cout);
    return status;
}

int runInWindow(Machine& machine, Session& session, const CommandLine& options) {
    // The result holds either a message or the window. It also owns the window, so the reference
    // taken below and the one in the lambda hold until this function returns.
    auto opened = Window::open(options, session);
    if (auto* problem = std::get_if<std::string>(&opened)) {
        std::cerr << "drowsel: " << *problem << '\n';
        return exit_status::usage;
    }
    Window& window = *std::get<std::unique_ptr<Window>>(opened);
    return runWith(window, machine, session, options,
                   [&window](std::string_view name) { window.showSaverName(name); });
}

int run(const CommandLine& options) {
    // Before the window opens, so that a signal during a slow start still ends the run.
    installStopSignalHandlers();
    Machine machine(machineOptionsFor(options));
    Session session(options);
    // Problems found by the session are all printed, and the run stops before a front-end is
    // created.
    if (!session.errors().empty()) {
        for (const auto& error : session.errors()) std::cerr << "drowsel: " << error << '\n';
        return exit_status::usage;
    }
    if (options.headless) {
        Headless headless(session);
        return runWith(headless, machine, session, options);
    }
    return runInWindow(machine, session, options);
}

// Without --dir an installed program keeps its files in the per-user directory, filled from the
// installed data the first time (see UserDirectory.h).
std::optional<std::string> choosePlace(CommandLine& options) {
    // No value means success here; a string handed back is the message to show.
    if (options.directoryGiven) return std::nullopt;
    std::error_code error;
    // On Linux this link names the running executable. The error_code overload does not throw, so
    // a failure only leaves out the installed data directory.
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    auto place = programDirectoryWithoutDirOption(
        {".", error ? std::nullopt : installedDataDirectory(executable),
         perUserDirectory(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))});
    if (auto* problem = std::get_if<std::string>(&place)) return *problem;
    options.directory = std::get<std::filesystem::path>(place);
    return std::nullopt;
}

int usageError(const std::string& message) {
    std::cerr << "drowsel: " << message << "\n\n" << usageText();
    return exit_status::usage;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    auto parsed = parseCommandLine(arguments);
    if (auto* error = std::get_if<CommandLineError>(&parsed)) return usageError(error->message);
    // A reference, since choosePlace writes the directory into these options before run reads
    // them.
    auto& options = std::get<CommandLine>(parsed);
    // Help and version are answered before the environment and directories are looked at, so a
    // problem there cannot block them.
    if (options.help) {
        std::cout << usageText();
        return exit_status::ended;
    }
    if (options.version) {
        std::cout << versionText();
        return exit_status::ended;
    }
    if (auto problem = takeXScreenSaverWindow(options, std::getenv("XSCREENSAVER_WINDOW")))
        return usageError(*problem);
    // Unlike the mistakes above, a problem with the directory prints no usage text and ends with
    // the fatal status.
    if (auto problem = choosePlace(options)) {
        std::cerr << "drowsel: " << *problem << '\n';
        return exit_status::fatal;
    }
    try {
        return run(options);
    } catch (const std::exception& error) {
        std::cerr << "drowsel: internal error: " << error.what() << '\n';
        return exit_status::fatal;
    }
}
