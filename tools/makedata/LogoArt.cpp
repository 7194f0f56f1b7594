/*
 * Draws a picture on a machine in Mode12 and returns it as PCX bytes. makeLogoPicture calls the
 * draw functions in painter's order: the sky covers the whole screen first, and whatever follows
 * overwrites the pixels beneath it. The fills also depend on what is already there, since they
 * spread until they meet a border colour. The colours are indices into logoColours, which goes
 * only to the encoder and is never loaded into the machine.
 */
#include "tools/makedata/LogoArt.h"

#include "display/Font.h"
#include "display/Machine.h"
#include "tools/makedata/PcxEncoder.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace drowsel {
namespace {

// The 16 colours of the picture; 7, 8 and 9..15 stay close to the standard ones because the menu
// draws its bevel and text in them.
constexpr std::array<Rgb6, 16> logoColours{{
    {0, 0, 0}, {2, 4, 18}, {4, 22, 10}, {0, 36, 42}, {40, 6, 10}, {30, 8, 40}, {48, 28, 6}, {42, 42, 42},
    {21, 21, 21}, {24, 28, 63}, {24, 63, 30}, {24, 63, 63}, {63, 28, 28}, {63, 30, 63}, {63, 60, 24},
    {63, 63, 63},
}};

// A small deterministic generator, so the shipped picture is the same on every build.
class Scatter {
public:
    int next(int range) {
        // The unsigned state wraps modulo 2^32, which is the generator's modulus. The result comes
        // from the upper half because the low bits of such a generator repeat after short periods.
        state_ = state_ * 1103515245u + 12345u;
        return static_cast<int>((state_ >> 16) % static_cast<unsigned>(range));
    }

private:
    std::uint32_t state_ = 31;
};

void drawNightSky(Machine& machine) {
    machine.line(0, 0, 639, 479, 1, BoxStyle::FilledBox);
    Scatter scatter;
    for (int i = 0; i < 700; ++i) {
        // The order of these calls decides the picture: x, y and kind take successive numbers from
        // one sequence, so an extra or moved call shifts the stars that follow.
        const int x = scatter.next(640), y = scatter.next(480);
        const int kind = scatter.next(10);
        // Of the ten kinds, 0 to 5 give colour 8, 6 to 8 give 7, and 9 gives 15: roughly 60, 30
        // and 10 percent.
        machine.point(x, y, kind < 6 ? 8 : kind < 9 ? 7 : 15);
    }
}

// The title in letters three times the size of the 8x16 font, with a shadow.
void drawBigText(Machine& machine, std::string_view text, int left, int top, int scale, int colour) {
    const Font& font = font8x16();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::uint8_t* glyph = font.glyph(static_cast<unsigned char>(text[i]));
        for (int row = 0; row < font.height; ++row)
            for (int column = 0; column < 8; ++column)
                if (glyph[row] & (0x80 >> column)) {
                    // Each set font bit becomes a block of scale by scale pixels. At scale 3,
                    // column 2 of the second letter starts at left + 24 + 6.
                    const int x = left + static_cast<int>(i) * 8 * scale + column * scale;
                    const int y = top + row * scale;
                    machine.line(x, y, x + scale - 1, y + scale - 1, colour, BoxStyle::FilledBox);
                }
    }
}

void drawTitle(Machine& machine) {
    constexpr std::string_view title = "DROWSEL 3.1";
    constexpr int scale = 3;
    // Eleven characters of 24 pixels take 264, so the title starts at (640 - 264) / 2 = 188.
    const int left = (640 - static_cast<int>(title.size()) * 8 * scale) / 2;
    // The shadow, 3 pixels right and down, must come first so that the title covers it.
    drawBigText(machine, title, left + 3, 11, scale, 4);
    drawBigText(machine, title, left, 8, scale, 14);
}

void drawMoon(Machine& machine) {
    machine.circle(46, 150, 30, 15);
    machine.paint(46, 150, 15, 15);
    // A second disc in the sky's colour 1, shifted right and up, cuts the crescent out of the
    // white one. Its fill starts on white and stops at colour 1.
    machine.circle(60, 140, 27, 1);
    machine.paint(62, 140, 1, 1);
    machine.circle(46, 150, 34, 8, 1.0);
}

void drawRingedPlanet(Machine& machine) {
    machine.circle(594, 230, 24, 12);
    machine.paint(594, 230, 12, 12);
    machine.circle(594, 230, 16, 6);
    machine.paint(594, 230, 6, 6);
    machine.circle(594, 230, 40, 14, 0.25);
    machine.circle(594, 230, 42, 13, 0.25);
}

void drawShootingStars(Machine& machine) {
    machine.line(20, 300, 70, 280, 11);
    machine.line(22, 302, 50, 291, 3);
    machine.line(560, 110, 620, 80, 11);
    machine.line(562, 112, 590, 98, 3);
}

void drawHills(Machine& machine) {
    machine.circle(120, 560, 200, 2, 0.6);
    machine.paint(120, 470, 2, 2);
    machine.circle(520, 580, 230, 10, 0.55);
    machine.paint(520, 470, 2, 10);
    machine.line(0, 478, 639, 479, 2, BoxStyle::FilledBox);
}

void drawCaption(Machine& machine) {
    machine.setTextColour(11);
    machine.locate(27, 24);
    machine.print("Ten screen savers for the VGA screen", LineEnd::StayOnLine);
    machine.setTextColour(7);
    machine.locate(29, 29);
    machine.print("Hold the space bar to wake", LineEnd::StayOnLine);
}

} // namespace

Bytes makeLogoPicture() {
    Machine machine;
    machine.selectMode(ScreenMode::Mode12);
    drawNightSky(machine);
    drawTitle(machine);
    drawMoon(machine);
    drawRingedPlanet(machine);
    drawShootingStars(machine);
    drawHills(machine);
    drawCaption(machine);
    // The frame refers to its pixels by a bare pointer, so they are encoded while the machine
    // still exists.
    const Frame frame = machine.currentFrame();
    return encodePcx(std::span<const std::uint8_t>(frame.indices, static_cast<std::size_t>(frame.width) * frame.height),
                     frame.height, logoColours);
}

} // namespace drowsel
