#pragma once

// The emulated PC that the program runs on: a VGA screen with its modes, palette, drawing and text,
// the keyboard buffer, the PC speaker, the clock, random numbers, the delay loop and the current
// directory. Every service costs virtual time (see TimingTable); whenever virtual time crosses a
// 1/70 s boundary the screen is handed to the front-end.

#include "display/Disk.h"
#include "display/FrontEnd.h"
#include "display/GraphicsState.h"
#include "display/Keyboard.h"
#include "display/ScreenMode.h"
#include "display/TextState.h"
#include "display/TimingTable.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace drowsel {

// Thrown to unwind the program to main when it ends ("end the program"); carries the exit status.
struct ProgramEnded {
    int status = 0;
};

// Exit statuses of the whole program.
namespace exit_status {
constexpr int ended = 0;       // the program ended itself (Enter at the menu, the window closed)
constexpr int fatal = 1;       // one of its fatal messages
constexpr int usage = 2;       // bad command line or no display
constexpr int timeLimit = 3;   // stopped by --until
} // namespace exit_status

enum class LineEnd { NewLine, StayOnLine };
enum class BoxStyle { Line, Box, FilledBox };
enum class Echo { Plain, Masked };

struct MachineOptions {
    double startSecondsSinceMidnight = 0; // the time of day when the machine starts
    double speed = 1;                     // scales every cost of the timing table down
    std::filesystem::path directory = "."; // the program's current directory
};

class Machine {
public:
    explicit Machine(MachineOptions options = {});
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;
    ~Machine();

    // ---- Front-end side -------------------------------------------------------------------
    void setFrontEnd(FrontEnd* frontEnd) { frontEnd_ = frontEnd; }
    Keyboard& keyboard() { return keyboard_; }
    // Ends the program at the next service call (window closed, signal, time limit).
    void requestEnd(int status) { endRequest_ = status; }
    Nanoseconds now() const { return now_; }
    double speed() const { return speed_; }
    void setSpeed(double speed);
    // The screen as it stands, as the next frame boundary would show it.
    Frame currentFrame();
    // The text each row of the screen shows: in text mode the grid itself, in graphics modes each
    // cell matched against the font (a cell that matches no glyph reads as a blank). CP437 bytes.
    std::vector<std::string> screenText() const;

    // ---- Screen and drawing (BASIC's SCREEN, CLS, PALETTE, PSET, LINE, CIRCLE, PAINT, DRAW) ----
    void selectMode(ScreenMode mode); // does nothing when the mode is already in effect
    ScreenMode mode() const { return mode_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void clearScreen();
    // Sets one entry; a value of -1 leaves it unchanged. Entries outside the mode's colours are ignored.
    void setPaletteEntry(int attribute, ColourValue value);
    // Loads entries 0..15 (16-colour modes) or 0..255 (mode 13) from `values`; -1 leaves an entry.
    void applyPalette(std::span<const ColourValue> values);
    Rgb6 paletteEntry(int attribute) const { return palette_[static_cast<std::uint8_t>(attribute)]; }
    const std::array<Rgb6, 256>& palette() const { return palette_; }

    void point(double x, double y, std::optional<int> colour = std::nullopt);
    int pointColour(int x, int y) const; // -1 off the screen
    void line(double x1, double y1, double x2, double y2, std::optional<int> colour = std::nullopt,
              BoxStyle style = BoxStyle::Line, std::uint16_t styleMask = 0xFFFF);
    void lineFromLastPoint(double x2, double y2, std::optional<int> colour = std::nullopt,
                           BoxStyle style = BoxStyle::Line, std::uint16_t styleMask = 0xFFFF);
    void circle(double x, double y, double radius, std::optional<int> colour = std::nullopt,
                std::optional<double> aspect = std::nullopt);
    void paint(double x, double y, std::optional<int> fillColour = std::nullopt,
               std::optional<int> borderColour = std::nullopt);
    void draw(std::string_view commands);
    double lastPointX() const { return graphics_.lastX; }
    double lastPointY() const { return graphics_.lastY; }

    // Mode 12's bit planes: the write mask (1, 2, 4, 8 one plane, 15 all) and a byte written at an
    // address of the 80-byte rows; writes outside the 38400 bytes of a plane are ignored.
    void setWriteMask(int mask);
    void writePlaneByte(int address, std::uint8_t value);

    // ---- Text (BASIC's WIDTH, LOCATE, COLOR, PRINT) --------------------------------------
    // 80x25, 80x30 or 80x43; a grid the current graphics mode lacks switches to text mode 0 with it.
    void setTextGrid(int rows);
    int textRows() const { return text_.rows; }
    int textColumns() const { return text_.columns; }
    void locate(int row, int column);
    int cursorRow() const { return text_.cursorRow; }
    int cursorColumn() const { return text_.cursorColumn; }
    // Foreground 0..15 (mode 13: 0..255); a background 0..7 applies in text mode.
    void setTextColour(int foreground, std::optional<int> background = std::nullopt);
    int textForeground() const { return text_.foreground; }
    int textBackground() const { return text_.background; }
    // Prints CP437 bytes; every byte is shown as its glyph. Printing into the last cell without
    // ending the line does not scroll.
    void print(std::string_view text, LineEnd end = LineEnd::NewLine);
    // An integer as BASIC prints it: a blank before it when not negative, one blank after.
    void printInteger(long value, LineEnd end = LineEnd::NewLine);

    // ---- Input (BASIC's INKEY$, INPUT, LINE INPUT) ----------------------------------------
    std::string pollKey(); // the pending key without waiting, removed from the buffer; "" if none
    // Prints the prompt and "? ", reads a line; an empty line is 0; anything that is not a whole
    // number in -32768..32767 gets "Redo from start" and the prompt again.
    std::int16_t inputInteger(std::string_view prompt);
    // Prints the prompt and "? ", returns the line as typed.
    std::string inputText(std::string_view prompt);
    // Prints the prompt (no question mark), returns the line as typed; Masked echoes a mask
    // character for each typed character.
    std::string lineInput(std::string_view prompt, Echo echo = Echo::Plain);

    // ---- Sound, clock, random, delay --------------------------------------------------------
    // Sounds a tone for a duration in clock ticks (18.2 a second); the program waits until it ends.
    void tone(double frequencyHz, double durationTicks);
    double secondsSinceMidnight(); // TIMER
    std::string timeOfDay();       // TIME$: "HH:MM:SS"
    void setTimeOfDay(int hours, int minutes, int seconds); // the machine's own clock only
    void randomizeFromClock();     // RANDOMIZE TIMER, at the clock's full resolution
    double random();               // RND: a real in [0, 1)
    void delayLoop(long count);    // FOR i = 1 TO count: NEXT

    // ---- Files and the end --------------------------------------------------------------------
    // The current directory; every call costs the time of opening a file.
    Disk& disk();
    void setDisk(std::unique_ptr<Disk> disk) { disk_ = std::move(disk); }
    [[noreturn]] void endProgram(int status);

    // ---- For the services' own implementation -------------------------------------------------
    // Moves virtual time forward by a cost, presenting frames at the boundaries it crosses.
    void spend(Nanoseconds cost);
    const TimingTable& timing() const { return timing_; }
    void markDirty(int left, int top, int right, int bottom);
    std::uint8_t* pixels() { return pixels_.data(); }
    const std::uint8_t* pixels() const { return pixels_.data(); }
    // The colour number a drawing call ends up with: above 15 draws as 15 in 16-colour modes,
    // modulo 256 in mode 13.
    std::uint8_t clampColour(long colour) const;
    int colourCount() const { return mode_ == ScreenMode::Mode13 ? 256 : 16; }
    bool isGraphicsMode() const { return mode_ != ScreenMode::Text; }

private:
    void applyModeGeometry(ScreenMode mode, int textRows);
    void resetPalette();
    void presentFrame();
    void checkEndRequest();
    void renderTextCells();     // text mode: cells to pixels
    void putPixel(int x, int y, std::uint8_t colour) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
        pixels_[static_cast<std::size_t>(y) * width_ + x] = colour;
    }
    // Graphics internals (Graphics.cpp, CommandString.cpp).
    // Makes the given colour, or the foreground without one, the current colour; returns it as drawn.
    std::uint8_t resolveColour(std::optional<int> colour);
    Canvas canvas() { return Canvas{pixels_.data(), width_, height_}; }
    Nanoseconds linePixelCost() const;
    // Height over width of a round shape counted in this mode's pixels.
    double pixelAspect() const;
    // Marks what a drawing operation touched as changed and spends its time.
    void finishDrawing(const Touched& touched, Nanoseconds operationCost, Nanoseconds pixelCost);
    // Text internals (Text.cpp, Input.cpp).
    void putCharacter(unsigned char code);
    void newLine();
    void scrollUp();
    std::string readLine(Echo echo);
    // Shows `code` in a cell in the current colours without moving the cursor; costs one character.
    void drawCharacter(int row, int column, unsigned char code);
    void renderCell(int index, bool withCursor); // text mode: one cell of the grid to pixels
    // Takes back the last `count` echoed characters: the cursor moves back over them, blanking them.
    void eraseEcho(std::size_t count);

    ScreenMode mode_ = ScreenMode::Text;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::array<Rgb6, 256> palette_{};
    DirtyRect dirty_;
    bool paletteChanged_ = true;
    bool geometryChanged_ = true;
    int writeMask_ = 15;

    GraphicsState graphics_;
    TextState text_;
    Keyboard keyboard_;

    TimingTable timing_;
    double speed_ = 1;
    Nanoseconds now_ = 0;
    Nanoseconds nextFrame_ = 0;
    double fractionalCost_ = 0; // what scaling by the speed left below a nanosecond, carried
    Nanoseconds frameCount_ = 0;
    double startSecondsSinceMidnight_ = 0;
    double clockOffsetSeconds_ = 0; // set by setTimeOfDay
    std::uint64_t randomState_ = 0;
    double speakerFrequency_ = 0;

    FrontEnd* frontEnd_ = nullptr;
    std::optional<int> endRequest_;
    std::unique_ptr<Disk> disk_;
};

} // namespace drowsel
