#pragma once

// Runs the built drowsel as a child process and keeps what it printed.

#include "tests/support/TestMachine.h"

#include <filesystem>
#include <string>
#include <vector>

namespace drowsel::testing {

struct ProcessResult {
    int status = -1; // the exit status; -1 when it did not exit normally (a crash)
    std::string out;
    std::string err;
};

// Runs DROWSEL_BINARY with `arguments` (no shell involved) in the working directory `workingDirectory`.
ProcessResult
runDrowselProcess(const std::vector<std::string>& arguments,
                  const std::filesystem::path& workingDirectory = std::filesystem::temp_directory_path());

// A drowsel child process left running, for tests that signal it; killed if still running at the end.
class RunningDrowsel {
public:
    explicit RunningDrowsel(const std::vector<std::string>& arguments);
    ~RunningDrowsel();
    RunningDrowsel(const RunningDrowsel&) = delete;
    RunningDrowsel& operator=(const RunningDrowsel&) = delete;

    // Sends `signal` and waits for the process to end.
    ProcessResult signalAndWait(int signal);

private:
    TemporaryDirectory capture_;
    int pid_ = -1;
};

// The whole content of a file; empty when it cannot be read.
std::string readWholeFile(const std::filesystem::path& path);

} // namespace drowsel::testing
