// drowsel: parses the command line, runs the program on the machine with the chosen front-end, and
// turns the program's end into the exit status.

#include "core/MainMenu.h"
#include "display/Machine.h"
#include "frontend/CommandLine.h"
#include "frontend/Headless.h"
#include "frontend/ScreenText.h"
#include "frontend/StopSignal.h"
#include "frontend/Window.h"

#include <ctime>
#include <exception>
#include <iostream>

namespace {

using namespace drowsel;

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

int runProgram(Machine& machine) {
    try {
        runDrowsel(machine);
    } catch (const ProgramEnded& ended) {
        return ended.status;
    }
}

int runWith(FrontEnd& frontEnd, Machine& machine, Session& session, const CommandLine& options) {
    machine.setFrontEnd(&frontEnd);
    const int status = session.finish(machine.now(), runProgram(machine));
    machine.setFrontEnd(nullptr);
    if (!machine.isGraphicsMode() || options.text) printScreenText(machine, std::cout);
    return status;
}

int run(const CommandLine& options) {
    // Before the window opens, so that a signal during a slow start still ends the run.
    installStopSignalHandlers();
    Machine machine(machineOptionsFor(options));
    Session session(options);
    if (!session.errors().empty()) {
        for (const auto& error : session.errors()) std::cerr << "drowsel: " << error << '\n';
        return exit_status::usage;
    }
    if (options.headless) {
        Headless headless(session);
        return runWith(headless, machine, session, options);
    }
    auto window = Window::open(options, session);
    if (auto* problem = std::get_if<std::string>(&window)) {
        std::cerr << "drowsel: " << *problem << '\n';
        return exit_status::usage;
    }
    return runWith(*std::get<std::unique_ptr<Window>>(window), machine, session, options);
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    auto parsed = parseCommandLine(arguments);
    if (auto* error = std::get_if<CommandLineError>(&parsed)) {
        std::cerr << "drowsel: " << error->message << "\nTry 'drowsel --help' for the options.\n";
        return exit_status::usage;
    }
    const auto& options = std::get<CommandLine>(parsed);
    if (options.help) {
        std::cout << usageText();
        return exit_status::ended;
    }
    try {
        return run(options);
    } catch (const std::exception& error) {
        std::cerr << "drowsel: internal error: " << error.what() << '\n';
        return exit_status::fatal;
    }
}
