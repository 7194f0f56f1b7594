/*
 * Keeps the machine's virtual clock and the services that depend on it: frames, screen modes,
 * palette, plane writes, speaker, time of day and random numbers. A service pays through spend,
 * which moves now_ on, presents a frame for each boundary reached and then throws ProgramEnded if
 * an end was requested. A service that pays before changing its state therefore leaves that state
 * alone when the throw comes. Between frames, changes gather in dirty_, paletteChanged_ and
 * geometryChanged_, which presentFrame reports and clears. On a change of mode, applyModeGeometry
 * must run before resetPalette, which reads the new mode.
 */
#include "display/Machine.h"

#include "display/DefaultPalettes.h"

#include <algorithm>
#include <cmath>

namespace drowsel {
namespace {

constexpr Nanoseconds nanosecondsPerSecond = 1'000'000'000;
constexpr int framesPerSecond = 70;
constexpr double secondsPerDay = 86400;
// The PC's timer runs at 1193180 / 65536 ticks a second.
constexpr double clockTicksPerSecond = 1193180.0 / 65536.0;

struct ModeGeometry {
    int width;
    int height;
    int columns;
};

ModeGeometry geometryOf(ScreenMode mode, int textRows) {
    switch (mode) {
    case ScreenMode::Text:
        if (textRows == 43) return {640, 350, 80};
        if (textRows == 30) return {640, 480, 80};
        return {720, 400, 80};
    case ScreenMode::Mode8:
        return {640, 200, 80};
    case ScreenMode::Mode9:
        return {640, 350, 80};
    case ScreenMode::Mode12:
        return {640, 480, 80};
    case ScreenMode::Mode13:
        return {320, 200, 40};
    }
    return {720, 400, 80};
}

// Decides whether a row count survives a mode change: 43 rows carry over from text to mode 9, but
// mode 8 does not list them, so selectMode falls back to 25 there.
bool modeHasGrid(ScreenMode mode, int rows) {
    switch (mode) {
    case ScreenMode::Text:
    case ScreenMode::Mode9:
        return rows == 25 || rows == 43;
    case ScreenMode::Mode8:
    case ScreenMode::Mode13:
        return rows == 25;
    case ScreenMode::Mode12:
        return rows == 30;
    }
    return false;
}

int defaultRows(ScreenMode mode) { return mode == ScreenMode::Mode12 ? 30 : 25; }

// The font and cell of a grid: 9-dot cells of the 8x16 font in 80x25 text mode, else 8 dots wide
// with the font that fills the screen's height.
void chooseFont(TextState& text, ScreenMode mode, int screenHeight) {
    text.cellWidth = (mode == ScreenMode::Text && text.rows == 25) ? 9 : 8;
    // Integer division: 43 rows on 350 lines give 8 and so the 8x8 font, while 25 rows on the same
    // lines give 14.
    const int cellHeight = screenHeight / text.rows;
    if (cellHeight >= 16) {
        text.font = &font8x16();
    } else if (cellHeight >= 14) {
        text.font = &font8x14();
    } else {
        text.font = &font8x8();
    }
    text.cellHeight = text.font->height;
}

} // namespace

// A speed not above zero becomes 1, a negative start time becomes 0, and one past a day wraps:
// 90000 becomes 3600. No time is spent here; with nextFrame_ still 0, the first spend, even of
// nothing, presents a frame.
Machine::Machine(MachineOptions options)
    : speed_(options.speed > 0 ? options.speed : 1),
      startSecondsSinceMidnight_(std::fmod(std::max(0.0, options.startSecondsSinceMidnight), secondsPerDay)),
      randomState_(0x5EED'D2E0'5E13'1ULL), disk_(std::make_unique<Disk>(options.directory)) {
    applyModeGeometry(ScreenMode::Text, 25);
    resetPalette();
}

Machine::~Machine() = default;

void Machine::setSpeed(double speed) {
    if (speed > 0) speed_ = speed;
}

// ---- Time and frames ------------------------------------------------------------------------

void Machine::spend(Nanoseconds cost) {
    if (cost > 0) {
        // The part below a nanosecond is carried to the next call. At speed 4, three costs of 10
        // come to 2.5, 3.0 and 2.5, so now_ moves by 2, 3 and 2 with 0.5 left.
        const double scaled = static_cast<double>(cost) / speed_ + fractionalCost_;
        const auto whole = static_cast<Nanoseconds>(scaled);
        fractionalCost_ = scaled - static_cast<double>(whole);
        now_ += whole;
    }
    while (now_ >= nextFrame_) {
        presentFrame();
        ++frameCount_;
        // Worked out from the frame count instead of adding a rounded period, so no error builds
        // up: boundary 1 is at 14285714 ns, boundary 70 at exactly one second.
        nextFrame_ = frameCount_ * nanosecondsPerSecond / framesPerSecond;
    }
    // Checked after the frames, so a request made from inside frameBoundary takes effect in this
    // same call.
    checkEndRequest();
}

void Machine::checkEndRequest() {
    if (endRequest_) {
        const int status = *endRequest_;
        // Cleared before the throw, so later service calls do not throw again for the same
        // request.
        endRequest_.reset();
        throw ProgramEnded{status};
    }
}

// The frame points at pixels_ and palette_ instead of copying them, and a later mode change may
// move the pixels. The change flags stay set, so a look between boundaries hides nothing from the
// next presented frame.
Frame Machine::currentFrame() {
    if (mode_ == ScreenMode::Text) renderTextCells();
    Frame frame;
    frame.mode = mode_;
    frame.width = width_;
    frame.height = height_;
    frame.indices = pixels_.data();
    frame.palette = &palette_;
    frame.dirty = dirty_;
    frame.paletteChanged = paletteChanged_;
    frame.geometryChanged = geometryChanged_;
    frame.virtualTime = now_;
    return frame;
}

void Machine::presentFrame() {
    Frame frame = currentFrame();
    // now_ may already be several boundaries ahead, so the frame carries the time of its own
    // boundary.
    frame.virtualTime = nextFrame_;
    // Cleared before the front-end is called, so changes it makes there count towards the next
    // frame.
    dirty_ = DirtyRect{};
    paletteChanged_ = false;
    geometryChanged_ = false;
    if (frontEnd_) frontEnd_->frameBoundary(*this, frame);
}

// Corners are inclusive. Marks merge into one bounding box, so columns 0..7 and 100..107 together
// leave 0..107 dirty, gap included.
void Machine::markDirty(int left, int top, int right, int bottom) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width_ - 1);
    bottom = std::min(bottom, height_ - 1);
    if (right < left || bottom < top) return;
    if (dirty_.empty()) {
        dirty_ = DirtyRect{left, top, right, bottom};
        return;
    }
    dirty_.left = std::min(dirty_.left, left);
    dirty_.top = std::min(dirty_.top, top);
    dirty_.right = std::max(dirty_.right, right);
    dirty_.bottom = std::max(dirty_.bottom, bottom);
}

// ---- Modes and palette ----------------------------------------------------------------------

void Machine::applyModeGeometry(ScreenMode mode, int textRows) {
    mode_ = mode;
    const auto geometry = geometryOf(mode, textRows);
    width_ = geometry.width;
    height_ = geometry.height;
    pixels_.assign(static_cast<std::size_t>(width_) * height_, 0);
    text_.rows = textRows;
    text_.columns = geometry.columns;
    chooseFont(text_, mode, height_);
    text_.cursorRow = 1;
    text_.cursorColumn = 1;
    text_.cursorHeld = false;
    text_.cells.assign(mode == ScreenMode::Text ? static_cast<std::size_t>(text_.rows) * text_.columns : 0,
                       text_.blankCell());
    text_.forgetShownCells();
    graphics_.lastX = width_ / 2;
    graphics_.lastY = height_ / 2;
    graphics_.drawAngleDegrees = 0;
    writeMask_ = 15;
    geometryChanged_ = true;
    dirty_ = DirtyRect{0, 0, width_ - 1, height_ - 1};
}

void Machine::resetPalette() {
    palette_ = defaultPalette(mode_);
    paletteChanged_ = true;
}

void Machine::selectMode(ScreenMode mode) {
    if (mode == mode_) return;
    spend(timing_.modeChange);
    const int rows = modeHasGrid(mode, text_.rows) ? text_.rows : defaultRows(mode);
    if (mode == ScreenMode::Mode12 || mode == ScreenMode::Mode13) text_.foreground = 15;
    if (mode != ScreenMode::Text) text_.background = 0;
    graphics_.currentColour = text_.foreground;
    applyModeGeometry(mode, rows);
    resetPalette();
}

// A grid the current mode has is applied in place and keeps the palette. One that only text mode
// has, such as 43 rows asked for in mode 8, switches to text with its default palette. Other
// counts are ignored at no cost.
void Machine::setTextGrid(int rows) {
    if (modeHasGrid(mode_, rows)) {
        if (rows == text_.rows) return;
        spend(timing_.modeChange);
        applyModeGeometry(mode_, rows);
        return;
    }
    if (!modeHasGrid(ScreenMode::Text, rows)) return;
    spend(timing_.modeChange);
    applyModeGeometry(ScreenMode::Text, rows);
    resetPalette();
}

// Unlike a mode change, this keeps the palette, the write mask and the draw angle.
void Machine::clearScreen() {
    spend(timing_.clearScreen);
    std::fill(pixels_.begin(), pixels_.end(), 0);
    std::fill(text_.cells.begin(), text_.cells.end(), text_.blankCell());
    text_.forgetShownCells();
    text_.cursorRow = 1;
    text_.cursorColumn = 1;
    text_.cursorHeld = false;
    graphics_.lastX = width_ / 2;
    graphics_.lastY = height_ / 2;
    markDirty(0, 0, width_ - 1, height_ - 1);
}

void Machine::setPaletteEntry(int attribute, ColourValue value) {
    spend(timing_.paletteEntry);
    if (value == -1 || attribute < 0 || attribute >= colourCount()) return;
    palette_[attribute] = rgbFromColourValue(value);
    paletteChanged_ = true;
}

void Machine::applyPalette(std::span<const ColourValue> values) {
    const int count = std::min<int>(colourCount(), static_cast<int>(values.size()));
    // The whole cost is paid before the first entry changes, so no frame shows a half-loaded
    // palette.
    spend(timing_.paletteEntry * count);
    for (int i = 0; i < count; ++i)
        if (values[i] != -1) palette_[i] = rgbFromColourValue(values[i]);
    paletteChanged_ = true;
}

std::uint8_t Machine::clampColour(long colour) const {
    // The second modulo handles negative numbers, whose C++ remainder is negative: -1 becomes 255,
    // and 300 becomes 44.
    if (mode_ == ScreenMode::Mode13) return static_cast<std::uint8_t>(((colour % 256) + 256) % 256);
    return static_cast<std::uint8_t>(std::clamp(colour, 0L, 15L));
}

// ---- Mode 12's bit planes ---------------------------------------------------------------------

void Machine::setWriteMask(int mask) { writeMask_ = mask & 15; }

void Machine::writePlaneByte(int address, std::uint8_t value) {
    spend(timing_.planeByte);
    constexpr int bytesPerRow = 80;
    if (mode_ != ScreenMode::Mode12 || address < 0 || address >= bytesPerRow * 480) return;
    // Each byte covers eight pixels: address 165 is row 2, byte 5, so pixels 40..47.
    const int y = address / bytesPerRow;
    const int x0 = (address % bytesPerRow) * 8;
    std::uint8_t* row = pixels_.data() + static_cast<std::size_t>(y) * width_ + x0;
    for (int bit = 0; bit < 8; ++bit) {
        const bool set = (value >> (7 - bit)) & 1;
        // Planes outside the mask keep their bits. With mask 4 and value 0x80, the leftmost pixel
        // gains the bit worth 4 and the other seven lose it.
        row[bit] = static_cast<std::uint8_t>(set ? (row[bit] | writeMask_) : (row[bit] & ~writeMask_));
    }
    markDirty(x0, y, x0 + 7, y);
}

// ---- Keyboard, sound, clock, random, delay ------------------------------------------------------

std::string Machine::pollKey() {
    spend(timing_.keyPoll);
    return keyboard_.take();
}

void Machine::tone(double frequencyHz, double durationTicks) {
    if (!(durationTicks > 0)) return;
    // A frequency outside this range still takes its full duration, in silence.
    const bool audible = frequencyHz >= 37 && frequencyHz <= 32767;
    speakerFrequency_ = audible ? frequencyHz : 0;
    if (frontEnd_) frontEnd_->speakerChanged(speakerFrequency_, now_);
    // spend can throw during the wait, and without this handler the front-end would never be told
    // that the tone stopped.
    try {
        spend(static_cast<Nanoseconds>(durationTicks / clockTicksPerSecond * nanosecondsPerSecond));
    } catch (const ProgramEnded&) {
        if (frontEnd_) frontEnd_->speakerChanged(0, now_);
        throw;
    }
    speakerFrequency_ = 0;
    if (frontEnd_) frontEnd_->speakerChanged(0, now_);
}

double Machine::secondsSinceMidnight() {
    spend(timing_.readClock);
    const double seconds =
        startSecondsSinceMidnight_ + clockOffsetSeconds_ + static_cast<double>(now_) / nanosecondsPerSecond;
    // Wraps at midnight and brings a negative sum back into the day: -10 becomes 86390.
    const double wrapped = std::fmod(seconds, secondsPerDay);
    return wrapped < 0 ? wrapped + secondsPerDay : wrapped;
}

// Written digit by digit: clocks poll this without pause, and a formatted print costs several times
// the rest of the poll.
std::string Machine::timeOfDay() {
    const auto seconds = static_cast<long>(std::floor(secondsSinceMidnight()));
    std::string text = "00:00:00";
    const auto putTwoDigits = [&text](std::size_t position, long value) {
        text[position] = static_cast<char>('0' + value / 10);
        text[position + 1] = static_cast<char>('0' + value % 10);
    };
    putTwoDigits(0, seconds / 3600 % 24);
    putTwoDigits(3, seconds / 60 % 60);
    putTwoDigits(6, seconds % 60);
    return text;
}

void Machine::setTimeOfDay(int hours, int minutes, int seconds) {
    const double wanted = hours * 3600.0 + minutes * 60.0 + seconds;
    // Only an offset is stored, so frame times do not jump. Starting at 3600 with now_ at 10 s,
    // setting 12:00:00 stores 43200 - 3600 - 10 = 39590.
    clockOffsetSeconds_ =
        wanted - startSecondsSinceMidnight_ - static_cast<double>(now_) / nanosecondsPerSecond;
}

namespace {
// SplitMix64: a fast generator whose every seed gives its own sequence.
std::uint64_t nextRandom(std::uint64_t& state) {
    // Stepping by an odd constant takes the state through all 2^64 values before it repeats; the
    // lines below mix a copy.
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}
} // namespace

void Machine::randomizeFromClock() {
    // The whole nanosecond count of the clock, so reseeds at different moments never share a sequence.
    const double seconds = secondsSinceMidnight();
    randomState_ = static_cast<std::uint64_t>(std::llround(seconds * 1e9)) ^ 0xD2E0'5E13'1ULL;
}

double Machine::random() {
    spend(timing_.randomNumber);
    // The top 53 bits fill a double's precision exactly, so the largest result is 1 - 2^-53 and
    // never 1.
    return static_cast<double>(nextRandom(randomState_) >> 11) * 0x1.0p-53;
}

void Machine::delayLoop(long count) {
    if (count < 1) {
        // Costs nothing but still lets a pending end request through, so a program looping on
        // empty delays can be stopped.
        spend(0);
        return;
    }
    spend(timing_.delayLoopPass * count);
}

// ---- Files and the end -----------------------------------------------------------------------

Disk& Machine::disk() {
    // Paid on every call, so a caller that keeps the reference pays once; setDisk destroys the
    // object it refers to.
    spend(timing_.fileOpen);
    return *disk_;
}

void Machine::endProgram(int status) { throw ProgramEnded{status}; }

} // namespace drowsel
