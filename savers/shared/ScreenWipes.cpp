// The ten screen wipes. All but the Line sweep are laid out for the 320 x 200 screen of mode 13 and
// its 40 x 25 text grid; every loop includes both of its bounds.
#include "savers/shared/ScreenWipes.h"

#include "core/Program.h"
#include "display/BasicMath.h"
#include "display/Machine.h"
#include "savers/shared/PaletteRotation.h"
#include "savers/shared/Waits.h"

#include <array>

namespace drowsel {
namespace {

constexpr int screenRight = 320;
constexpr int screenBottom = 200;
constexpr int textRows = 25;
constexpr int textColumns = 40;
constexpr int bandWidth = 32;
constexpr int lastVerticalBand = 320;   // eleven bands across, the last one starting at the edge
constexpr int lastHorizontalBand = 192; // seven bands down
constexpr int black = 0;
constexpr char whiteSmiley = '\x01';
constexpr char blackSmiley = '\x02';

// What one wipe works with: the screen, the pace, and the set numbers for the Fade wipe.
struct WipeContext {
    Machine& machine;
    const Program& program;
    const std::int32_t& requestedSet;
    std::int32_t& currentSet;

    void fullWait() const { drowsel::fullWait(machine, program.settings); }
    void halfWait() const { drowsel::halfWait(machine, program.settings); }
    // A poll that finds a key uses it up; the wipe then stops where it stands.
    bool keyPressed() const { return !machine.pollKey().empty(); }
    void printInCell(int row, int column, char character) const {
        machine.locate(row, column);
        machine.print(std::string_view(&character, 1), LineEnd::StayOnLine);
    }
};

using WipeProcedure = void (*)(const WipeContext&);

bool printSmileys(const WipeContext& wipe) {
    int cell = 0;
    int colour = 0;
    for (int row = 1; row <= textRows; ++row) {
        for (int column = 1; column <= textColumns; ++column) {
            ++cell;
            // The first cell keeps the text colour the wipe found; then the colours run 1 to 255.
            wipe.printInCell(row, column, cell % 2 == 0 ? whiteSmiley : blackSmiley);
            wipe.halfWait();
            colour = colour < 255 ? colour + 1 : 1;
            wipe.machine.setTextColour(colour);
            if (wipe.keyPressed()) return false;
        }
    }
    return true;
}

void blankCellsByRows(const WipeContext& wipe) {
    wipe.machine.setTextColour(black);
    for (int row = 1; row <= textRows; ++row) {
        for (int column = 1; column <= textColumns; ++column) {
            wipe.printInCell(row, column, ' ');
            wipe.halfWait();
            if (wipe.keyPressed()) return;
        }
    }
}

void smileyWipe(const WipeContext& wipe) {
    if (printSmileys(wipe)) blankCellsByRows(wipe);
}

void fadeWipe(const WipeContext& wipe) {
    for (int attribute = 0; attribute <= 255; ++attribute) {
        wipe.machine.setPaletteEntry(attribute, 0);
        if (wipe.keyPressed()) return;
    }
    wipe.machine.clearScreen();
    rotatePalette(wipe.machine, wipe.program.palettes, wipe.requestedSet, wipe.currentSet);
}

void lowerLeftFanWipe(const WipeContext& wipe) {
    for (int x = 0; x <= screenRight; ++x) {
        wipe.machine.line(0, screenBottom, x, 0, black);
        wipe.halfWait();
    }
    for (int y = 0; y <= screenBottom; ++y) {
        wipe.machine.line(0, screenBottom - 1, screenRight, y, black);
        wipe.halfWait();
    }
}

// Line `offset` of every 32-pixel band across the screen, for offsets 0 to `lastOffset`, each line
// followed by a full wait.
template <typename ColourOfOffset>
void drawVerticalBands(const WipeContext& wipe, int lastOffset, ColourOfOffset colourOf) {
    for (int offset = 0; offset <= lastOffset; ++offset) {
        for (int band = 0; band <= lastVerticalBand; band += bandWidth) {
            wipe.machine.line(band + offset, 0, band + offset, screenBottom, colourOf(offset));
            wipe.fullWait();
        }
    }
}

// The same down the screen, polling after every line; false when a key stopped it.
template <typename ColourOfOffset>
bool drawHorizontalBands(const WipeContext& wipe, int lastOffset, ColourOfOffset colourOf) {
    for (int offset = 0; offset <= lastOffset; ++offset) {
        for (int band = 0; band <= lastHorizontalBand; band += bandWidth) {
            wipe.machine.line(0, band + offset, screenRight, band + offset, colourOf(offset));
            wipe.fullWait();
            if (wipe.keyPressed()) return false;
        }
    }
    return true;
}

int inBlack(int) { return black; }

void verticalCurtainWipe(const WipeContext& wipe) {
    const int base = static_cast<int>(wholePart(wipe.machine.random() * 7)) * bandWidth;
    constexpr int lastOffset = bandWidth - 1;
    drawVerticalBands(wipe, lastOffset, [base](int offset) { return base + offset; });
    wipe.fullWait();
    drawVerticalBands(wipe, lastOffset, inBlack);
}

void shrinkingBoxWipe(const WipeContext& wipe) {
    // From k = 101 on the top edge lies below the bottom edge; the boxes are drawn all the same.
    for (int k = 0; k <= screenRight / 2; ++k) {
        wipe.machine.line(k, k, screenRight - k, screenBottom - k, black, BoxStyle::Box);
        wipe.fullWait();
    }
}

void cellEraseWipe(const WipeContext& wipe) {
    wipe.machine.setTextColour(black);
    for (int column = textColumns; column >= 1; --column) {
        for (int row = textRows; row >= 1; --row) {
            wipe.printInCell(row, column, ' ');
            wipe.halfWait();
            if (wipe.keyPressed()) return;
        }
    }
}

void verticalBlindWipe(const WipeContext& wipe) {
    // Offsets run to 32, so each band's first line is drawn again as the last line of the band before.
    drawVerticalBands(wipe, bandWidth, inBlack);
}

void horizontalCurtainWipe(const WipeContext& wipe) {
    // Draws of 0 and 1 become 7 as well, so the band starting at 224 comes up three times as often.
    long band = wholePart(wipe.machine.random() * 8);
    if (band <= 1) band = 7;
    const int base = static_cast<int>(band) * bandWidth;
    // With base 224 the last offset draws colour 256, which is attribute 0 in mode 13.
    if (!drawHorizontalBands(wipe, bandWidth, [base](int offset) { return base + offset; })) return;
    wipe.fullWait();
    drawHorizontalBands(wipe, bandWidth, inBlack);
}

void upperRightFanWipe(const WipeContext& wipe) {
    for (int y = 0; y <= screenBottom; ++y) {
        wipe.machine.line(screenRight, 0, 0, y, black);
        wipe.halfWait();
    }
    for (int x = 0; x <= screenRight; ++x) {
        wipe.machine.line(x, screenBottom, screenRight, 0, black);
        wipe.halfWait();
    }
}

// Laid out for 640 x 480 whatever the mode: on a shorter screen the last lines fall off it, still
// polled before each.
void lineSweepWipe(const WipeContext& wipe) {
    for (int y = 0; y <= 479; ++y) {
        if (wipe.keyPressed()) return;
        wipe.machine.line(0, y, 640, y, black);
    }
}

// In the order of the wipe numbers 1 to 10 (see Wipe).
constexpr std::array<WipeProcedure, 10> wipesByNumber{
    smileyWipe,    fadeWipe,          lowerLeftFanWipe,      verticalCurtainWipe, shrinkingBoxWipe,
    cellEraseWipe, verticalBlindWipe, horizontalCurtainWipe, upperRightFanWipe,   lineSweepWipe,
};

} // namespace

void runWipe(Machine& machine, Program& program, int wipe, const std::int32_t& requestedSet,
             std::int32_t& currentSet) {
    if (wipe < static_cast<int>(Wipe::Smiley) || wipe > static_cast<int>(Wipe::LineSweep)) return;
    wipesByNumber[static_cast<std::size_t>(wipe - 1)](
        WipeContext{machine, program, requestedSet, currentSet});
}

} // namespace drowsel
