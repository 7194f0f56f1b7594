#pragma once

#include "frontend/SquareWave.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace drowsel {

// Writes the speaker's output as a 16-bit mono PCM WAV file, streamed as the run goes on; the
// header's sizes are filled in by finish().
class WavWriter {
public:
    // Creates the file; error() tells what went wrong if it could not be created.
    explicit WavWriter(const std::filesystem::path& path);

    void speakerChanged(double frequencyHz, Nanoseconds at);
    // Renders the output up to `now`, so memory stays flat through long tones and silences.
    void advanceTo(Nanoseconds now);
    // Writes the samples up to `end` and completes the header. Returns an empty string on success,
    // else the error in words.
    std::string finish(Nanoseconds end);
    const std::string& error() const { return error_; }

private:
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    void writeSamples();
    void flushWhenFull();
    void fail(const std::string& what);

    std::filesystem::path path_;
    std::unique_ptr<std::FILE, FileCloser> file_;
    SquareWave wave_;
    std::vector<std::int16_t> pending_;
    std::uint64_t samplesWritten_ = 0;
    std::string error_;
};

} // namespace drowsel
