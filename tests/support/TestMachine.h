#pragma once

// In-process test harness: a machine with a scripted front-end that types keys at given virtual
// times, stops the program at a time limit, and keeps what the speaker did.

#include "core/Program.h"
#include "display/Machine.h"

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace drowsel::testing {

constexpr Nanoseconds seconds(double s) { return static_cast<Nanoseconds>(s * 1e9); }

struct SpeakerChange {
    double frequencyHz;
    Nanoseconds at;
};

class ScriptedFrontEnd : public FrontEnd {
public:
    // Types `key` at virtual time `at` (keys go into the buffer at the first frame boundary after it).
    void typeAt(Nanoseconds at, std::string key) { script_.emplace_back(at, std::move(key)); }
    // Types each character of `text` 40 ms apart, starting at `at`.
    void typeTextAt(Nanoseconds at, std::string_view text);
    void stopAt(Nanoseconds at) { stopAt_ = at; }
    // Called at every frame boundary after the keys are typed; may inspect the frame.
    std::function<void(Machine&, const Frame&)> onFrame;

    void frameBoundary(Machine& machine, const Frame& frame) override;
    void speakerChanged(double frequencyHz, Nanoseconds at) override { speaker.push_back({frequencyHz, at}); }

    std::vector<SpeakerChange> speaker;
    int framesSeen = 0;
    int framesChanged = 0;

private:
    std::vector<std::pair<Nanoseconds, std::string>> script_;
    std::size_t nextKey_ = 0;
    Nanoseconds stopAt_ = seconds(600);
};

// A machine on a fixed start time (10:00:00 unless given) running in `directory`.
struct TestMachine {
    explicit TestMachine(std::filesystem::path directory = std::filesystem::temp_directory_path(),
                         double startSecondsSinceMidnight = 36000);
    Machine machine;
    ScriptedFrontEnd frontEnd;

    // Runs `body` until it returns or the program ends; returns the exit status, or -1 when `body`
    // returned by itself.
    int run(const std::function<void(Machine&)>& body);
};

// The rows of text the screen shows, trailing blanks dropped.
std::vector<std::string> screenLines(const Machine& machine);

// A program with the shipped settings and six smooth palette sets (no files read).
Program shippedProgram();

// A fresh empty directory under the system's temporary directory, removed by the destructor.
struct TemporaryDirectory {
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
    std::filesystem::path path;
};

} // namespace drowsel::testing
