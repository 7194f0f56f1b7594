/*
 * Starts the program with posix_spawn, sends its two output streams to files in a temporary
 * directory, and reads them back once the child has ended. Both the one-shot run and
 * RunningDrowsel go through spawnDrowsel and waitForDrowsel. The capture directory has to outlive
 * the child and the reading of its files.
 */
#include "tests/support/ProcessRun.h"

#include "tests/support/TestMachine.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <csignal>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace drowsel::testing {
std::string readWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

namespace {

// Starts DROWSEL_BINARY with its output going to the files `out` and `err` of `capture`.
pid_t spawnDrowsel(const std::vector<std::string>& arguments, const std::filesystem::path& workingDirectory,
                   const std::filesystem::path& capture) {
    const auto outPath = capture / "out";
    const auto errPath = capture / "err";

    std::vector<std::string> argv{DROWSEL_BINARY};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> pointers;
    // These pointers refer to the strings' own storage, so argv must not grow or change from here
    // until the spawn. The closing null marks the end of the list.
    for (auto& argument : argv) pointers.push_back(argument.data());
    pointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // File actions run in the order they were added, so the output files are opened before the
    // directory changes.
    posix_spawn_file_actions_addchdir_np(&actions, workingDirectory.c_str());
    pid_t child = 0;
    const int spawned = posix_spawn(&child, pointers[0], &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn reports failure through its return value, and child then holds no usable process
    // id.
    if (spawned != 0) throw std::runtime_error("cannot start " + argv[0]);
    return child;
}

ProcessResult waitForDrowsel(pid_t child, const std::filesystem::path& capture) {
    int waitStatus = 0;
    // Waiting first means the child has finished writing before its files are read; it also reaps
    // the process.
    waitpid(child, &waitStatus, 0);
    ProcessResult result;
    // An exit with 3 gives 3; a death by SIGKILL gives -1.
    result.status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
    result.out = readWholeFile(capture / "out");
    result.err = readWholeFile(capture / "err");
    return result;
}

} // namespace

ProcessResult runDrowselProcess(const std::vector<std::string>& arguments,
                                const std::filesystem::path& workingDirectory) {
    TemporaryDirectory capture;
    return waitForDrowsel(spawnDrowsel(arguments, workingDirectory, capture.path), capture.path);
}

// capture_ is declared before pid_, so the directory exists when the spawn needs it.
RunningDrowsel::RunningDrowsel(const std::vector<std::string>& arguments)
    : pid_(spawnDrowsel(arguments, std::filesystem::temp_directory_path(), capture_.path)) {}

RunningDrowsel::~RunningDrowsel() {
    // Runs before capture_ is destroyed, so the child is gone when its directory is removed.
    if (pid_ > 0) signalAndWait(SIGKILL);
}

ProcessResult RunningDrowsel::signalAndWait(int signal) {
    kill(pid_, signal);
    const ProcessResult result = waitForDrowsel(pid_, capture_.path);
    // Tells the destructor that the child has been reaped and its id must not be signalled again.
    pid_ = -1;
    return result;
}

} // namespace drowsel::testing
