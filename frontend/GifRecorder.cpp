/*
 * Records the frames between two virtual times as an animated GIF, holding back one picture at a
 * time. A GIF picture carries its delay in front of its pixels, so pending_ waits until a later
 * change or the end tells how long it was on screen. frameBoundary() starts the file with the
 * first frame in the span, writes pending_ when enough time has passed and replaces it with the
 * new picture; finish() writes the last one. closed_ stops further pictures after completion or a
 * failure, and error_ keeps the reason.
 */
#include "frontend/GifRecorder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace drowsel {
namespace {

constexpr Nanoseconds nanosecondsPerCentisecond = 10'000'000;
// Browsers and most viewers show a delay of 0 or 1 cs as 10 cs.
constexpr long shortestDelayCentiseconds = 2;

// giflib compares the returned count with what it asked for, so a short write, as on a full disk,
// surfaces as its error.
int writeToFile(GifFileType* gif, const GifByteType* bytes, int count) {
    auto* file = static_cast<std::FILE*>(gif->UserData);
    return static_cast<int>(std::fwrite(bytes, 1, static_cast<std::size_t>(count), file));
}

// giflib accepts only powers of two as colour counts; keep() supplies 16 or 256. The map is the
// caller's to free.
ColorMapObject* colourMap(const std::array<Rgb6, 256>& palette, int colours) {
    std::vector<GifColorType> entries(static_cast<std::size_t>(colours));
    for (int i = 0; i < colours; ++i)
        entries[i] =
            GifColorType{dacTo8Bit(palette[i].red), dacTo8Bit(palette[i].green), dacTo8Bit(palette[i].blue)};
    return GifMakeMapObject(colours, entries.data());
}

// A frame of another mode than the first one is stretched to the recording's size, as the monitor
// would show it.
std::vector<std::uint8_t> scaledIndices(const Frame& frame, int width, int height) {
    if (frame.width == width && frame.height == height)
        return {frame.indices, frame.indices + static_cast<std::size_t>(width) * height};
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            indices[static_cast<std::size_t>(y) * width + x] =
                frame.at(x * frame.width / width, y * frame.height / height);
    return indices;
}

// Loop for ever, as a screen saver does.
bool writeLoopExtension(GifFileType* gif) {
    static constexpr GifByteType application[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static constexpr GifByteType loopForever[] = {1, 0, 0};
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof application, application) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof loopForever, loopForever) == GIF_OK &&
           EGifPutExtensionTrailer(gif) == GIF_OK;
}

} // namespace

GifRecorder::GifRecorder(const std::filesystem::path& path, Nanoseconds from, Nanoseconds to)
    : path_(path), from_(from), to_(to), file_(std::fopen(path.c_str(), "wb")) {
    if (!file_) {
        error_ = "cannot create " + path.string() + ": " + std::strerror(errno);
        return;
    }
    int gifError = 0;
    gif_ = EGifOpen(file_.get(), writeToFile, &gifError);
    if (!gif_) fail(GifErrorString(gifError));
}

GifRecorder::~GifRecorder() {
    // Closing the encoder can still write through file_, so it comes before the file is closed.
    if (gif_) EGifCloseFile(gif_, nullptr);
    if (!started_ && file_) {
        // Nothing was recorded: leave no empty file behind.
        file_.reset();
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
}

void GifRecorder::fail(const std::string& what) {
    // The first error is kept, as later ones tend to follow from it. gif_ stays open here for the
    // destructor to close.
    if (error_.empty()) error_ = "cannot write " + path_.string() + ": " + what;
    closed_ = true;
}

long GifRecorder::centisecondsSinceStart(Nanoseconds at) const {
    // Measured from the start and rounded down, not from picture to picture, so fractions do not
    // build up: changes every 25 ms fall at 2, 5 and 7 cs, giving delays of 2, 3 and 2.
    return (at - startedAt_) / nanosecondsPerCentisecond;
}

void GifRecorder::frameBoundary(const Frame& frame) {
    if (closed_ || frame.virtualTime < from_) return;
    if (frame.virtualTime >= to_) {
        if (started_) close(to_);
        return;
    }
    if (!started_) {
        start(frame);
        return;
    }
    if (!frame.changed()) return;
    // With changes at 15 and 36 ms after the start, the first is only 1 cs on and merely replaces
    // the pending picture; the second is at 3 cs, so the picture from 15 ms is written with a
    // delay of 3 cs.
    if (centisecondsSinceStart(frame.virtualTime) - writtenCentiseconds_ >= shortestDelayCentiseconds)
        writePending(frame.virtualTime);
    keep(frame);
}

void GifRecorder::start(const Frame& frame) {
    started_ = true;
    startedAt_ = frame.virtualTime;
    screenWidth_ = frame.width;
    screenHeight_ = frame.height;
    // The version goes into the header that EGifPutScreenDesc writes, so it must be set before;
    // the extensions need GIF89.
    EGifSetGifVersion(gif_, true);
    keep(frame);
    ColorMapObject* map = colourMap(pending_.palette, pending_.colours);
    const bool ok =
        EGifPutScreenDesc(gif_, screenWidth_, screenHeight_, 8, 0, map) == GIF_OK && writeLoopExtension(gif_);
    GifFreeMapObject(map);
    if (!ok) fail(GifErrorString(gif_->Error));
}

void GifRecorder::keep(const Frame& frame) {
    pending_.width = screenWidth_;
    pending_.height = screenHeight_;
    pending_.colours = frame.mode == ScreenMode::Mode13 ? 256 : 16;
    pending_.indices = scaledIndices(frame, screenWidth_, screenHeight_);
    pending_.palette = *frame.palette;
}

void GifRecorder::writePending(Nanoseconds until) {
    // The floor of 1 cs matters at the end of the run, which can come less than a centisecond
    // after the last written delay ran out.
    const long delay = std::max(1L, centisecondsSinceStart(until) - writtenCentiseconds_);
    writePicture(pending_, static_cast<int>(delay));
    writtenCentiseconds_ += delay;
}

void GifRecorder::writePicture(const Picture& picture, int delayCentiseconds) {
    if (closed_) return;
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.DelayTime = delayCentiseconds;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const auto extensionSize = EGifGCBToExtension(&control, extension);
    ColorMapObject* map = colourMap(picture.palette, picture.colours);
    bool ok = EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(extensionSize), extension) ==
                  GIF_OK &&
              EGifPutImageDesc(gif_, 0, 0, picture.width, picture.height, false, map) == GIF_OK;
    GifFreeMapObject(map);
    for (int y = 0; ok && y < picture.height; ++y) {
        auto* row =
            const_cast<GifPixelType*>(picture.indices.data() + static_cast<std::size_t>(y) * picture.width);
        ok = EGifPutLine(gif_, row, picture.width) == GIF_OK;
    }
    if (!ok) fail(GifErrorString(gif_->Error));
}

void GifRecorder::close(Nanoseconds end) {
    writePending(end);
    if (closed_) return;
    closed_ = true;
    int gifError = 0;
    const int result = EGifCloseFile(gif_, &gifError);
    // Cleared so that the destructor does not close the encoder a second time.
    gif_ = nullptr;
    if (result != GIF_OK) {
        error_ = "cannot write " + path_.string() + ": " + GifErrorString(gifError);
        return;
    }
    // Buffered bytes may reach the disk only now, so the result counts. release() keeps the
    // unique_ptr from closing the file twice.
    if (std::fclose(file_.release()) != 0)
        error_ = "cannot finish " + path_.string() + ": " + std::strerror(errno);
}

std::string GifRecorder::finish(Nanoseconds end) {
    if (!started_ && error_.empty()) {
        error_ = "the run ended before the recording's start; " + path_.string() + " was not written";
    } else if (!closed_) {
        close(std::min(end, to_));
    }
    return error_;
}

} // namespace drowsel
