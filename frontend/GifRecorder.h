#pragma once

#include "display/FrontEnd.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct GifFileType;

namespace drowsel {

// Records the frames of a span of virtual time as an animated GIF with true frame timing: a frame
// is written only when the screen changes, and its delay is the virtual time until the next change.
// Delays are whole centiseconds; the remainder is carried, so the delays add up to the span. Viewers
// stretch delays below 2 cs, so changes closer together than that keep only the latest picture.
class GifRecorder {
public:
    // Creates the file (mode from the umask); error() tells what went wrong if it could not.
    GifRecorder(const std::filesystem::path& path, Nanoseconds from, Nanoseconds to);
    ~GifRecorder();
    GifRecorder(const GifRecorder&) = delete;
    GifRecorder& operator=(const GifRecorder&) = delete;

    void frameBoundary(const Frame& frame);
    // Completes the file at the end of the run. Returns an empty string on success, else the error.
    std::string finish(Nanoseconds end);
    const std::string& error() const { return error_; }

private:
    struct Picture {
        int width = 0;
        int height = 0;
        int colours = 16;
        std::vector<std::uint8_t> indices;
        std::array<Rgb6, 256> palette{};
    };
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    void start(const Frame& frame);
    void keep(const Frame& frame);
    void writePending(Nanoseconds until);
    void writePicture(const Picture& picture, int delayCentiseconds);
    void close(Nanoseconds end);
    void fail(const std::string& what);
    long centisecondsSinceStart(Nanoseconds at) const;

    std::filesystem::path path_;
    Nanoseconds from_;
    Nanoseconds to_;
    std::unique_ptr<std::FILE, FileCloser> file_;
    GifFileType* gif_ = nullptr;
    bool started_ = false;
    bool closed_ = false;
    Nanoseconds startedAt_ = 0;
    long writtenCentiseconds_ = 0;
    Picture pending_;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    std::string error_;
};

} // namespace drowsel
