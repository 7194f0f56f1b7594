#pragma once

#include "frontend/CommandLine.h"
#include "frontend/GifRecorder.h"
#include "frontend/WavWriter.h"

#include <memory>
#include <string>
#include <vector>

namespace drowsel {

class Machine;

// What both front-ends do with the command line's scripted parts: types the --keys script, takes
// --shot screenshots, feeds --record and --wav, stops at --until, and ends the program on SIGINT or
// SIGTERM.
class Session {
public:
    // Creates the output files; errors() lists those that could not be created.
    explicit Session(const CommandLine& options);

    void frameBoundary(Machine& machine, const Frame& frame);
    void speakerChanged(double frequencyHz, Nanoseconds at);
    // Completes the outputs at the end of the run (virtual time `end`) and reports on standard error
    // whatever could not be written. Returns the exit status: `status`, or the usage status when an
    // output is missing, so that a lost output never looks like success.
    int finish(Nanoseconds end, int status);
    const std::vector<std::string>& errors() const { return errors_; }

private:
    void typeDueKeys(Machine& machine, Nanoseconds now);
    void takeDueShots(const Frame& frame);

    std::vector<ScriptedKey> keys_;
    std::size_t nextKey_ = 0;
    std::vector<ScreenShot> shots_;
    std::size_t nextShot_ = 0;
    std::optional<Nanoseconds> until_;
    std::unique_ptr<GifRecorder> recorder_;
    std::unique_ptr<WavWriter> wav_;
    std::vector<std::string> errors_;
};

} // namespace drowsel
