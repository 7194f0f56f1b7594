/*
 * Supplies the scripted machine that tests run program code on. Keys and a stop time are queued
 * first; during the run, frameBoundary presses the keys that are due, calls the test's hook and
 * requests the end at the limit. That end reaches TestMachine::run as ProgramEnded.
 */
#include "tests/support/TestMachine.h"

#include "core/ShippedSettings.h"

#include <atomic>
#include <cmath>
#include <unistd.h>

namespace drowsel::testing {

void ScriptedFrontEnd::typeTextAt(Nanoseconds at, std::string_view text) {
    for (char c : text) {
        typeAt(at, std::string(1, c));
        at += seconds(0.04);
    }
}

void ScriptedFrontEnd::frameBoundary(Machine& machine, const Frame& frame) {
    ++framesSeen;
    if (frame.changed()) ++framesChanged;
    // Stops at the first key not yet due, so keys must be queued in time order: one queued late
    // with an earlier time waits behind those before it.
    while (nextKey_ < script_.size() && script_[nextKey_].first <= frame.virtualTime)
        machine.keyboard().press(script_[nextKey_++].second);
    if (onFrame) onFrame(machine, frame);
    // Comes last, so the hook still sees the frame that reaches the limit.
    if (frame.virtualTime >= stopAt_) machine.requestEnd(exit_status::timeLimit);
}

TestMachine::TestMachine(std::filesystem::path directory, double startSecondsSinceMidnight)
    : machine(MachineOptions{startSecondsSinceMidnight, 1, std::move(directory)}) {
    machine.setFrontEnd(&frontEnd);
}

int TestMachine::run(const std::function<void(Machine&)>& body) {
    try {
        body(machine);
    } catch (const ProgramEnded& ended) {
        return ended.status;
    }
    return -1;
}

std::vector<std::string> screenLines(const Machine& machine) {
    auto rows = machine.screenText();
    // For a blank row the search gives npos, and npos + 1 wraps to 0, which erases the whole row.
    for (auto& row : rows) row.erase(row.find_last_not_of(' ') + 1);
    return rows;
}

Program shippedProgram() {
    Program program;
    program.settings = shippedSettings();
    for (int set = 1; set <= 6; ++set) {
        auto& values = program.palettes.set(set);
        values[0] = 0;
        for (int i = 1; i <= 256; ++i) {
            const auto wave = [&](double phase) {
                // The sine swings between -1 and 1, so the result stays within 0 and 63, the
                // six-bit range.
                return static_cast<int>(std::lround(31.5 + 31.5 * std::sin(i * 0.05 * set + phase)));
            };
            values[i] = colourValueFromRgb(Rgb6{static_cast<std::uint8_t>(wave(0)),
                                                static_cast<std::uint8_t>(wave(2.1)),
                                                static_cast<std::uint8_t>(wave(4.2))});
        }
    }
    return program;
}

TemporaryDirectory::TemporaryDirectory() {
    static std::atomic<int> counter{0};
    // The process id separates test processes running at once, the counter the directories within
    // one.
    path = std::filesystem::temp_directory_path() /
           ("drowsel-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
}

TemporaryDirectory::~TemporaryDirectory() {
    std::error_code error;
    // The error_code form does not throw on a file system error, which matters in a destructor.
    std::filesystem::remove_all(path, error);
}

} // namespace drowsel::testing
