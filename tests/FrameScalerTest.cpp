/*
 * Checks the scaler that turns palette-index frames into the 32-bit pixels of an output area.
 * TestScreen stands in for the machine: it owns the pixels and palette, draws boxes and keeps the
 * frame's dirty rectangle and change flags. Each test first updates the scaler with a full frame,
 * calls nextFrame to clear the marks, draws, and updates again. The second update returns the
 * rectangles that changed, which are checked for being complete and for being small. Where pixels
 * are compared, expectedPixel works them out from the frame alone.
 */
#include "frontend/FrameScaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace drowsel {
namespace {

// A frame the test draws on, marking what it changes as the machine does.
struct TestScreen {
    TestScreen(int width, int height) : indices(static_cast<std::size_t>(width) * height, 0) {
        // Makes all 256 entries different, so a wrong index shows as a wrong colour. Entries 1 and
        // 65 share red 1 and blue 62, but their greens are 0 and 16. Values stay within the 0 to
        // 63 of a 6-bit DAC.
        for (int i = 0; i < 256; ++i)
            palette[i] = Rgb6{static_cast<std::uint8_t>(i % 64), static_cast<std::uint8_t>(i / 4),
                              static_cast<std::uint8_t>(63 - i % 64)};
        frame.mode = ScreenMode::Mode13;
        frame.width = width;
        frame.height = height;
        // The frame points into this object's own members, so a copy of the screen would still
        // show the original's pixels and palette. The vector must not be resized either.
        frame.indices = indices.data();
        frame.palette = &palette;
        // The first frame counts as wholly new, so the first update has to fill the entire area.
        frame.geometryChanged = true;
        frame.dirty = DirtyRect{0, 0, width - 1, height - 1};
    }
    void fill(int left, int top, int right, int bottom, std::uint8_t colour) {
        // Right and bottom belong to the box, hence the + 1 in the width. A box with equal corners
        // is one pixel.
        for (int y = top; y <= bottom; ++y)
            std::fill_n(indices.begin() + static_cast<std::ptrdiff_t>(y) * frame.width + left,
                        right - left + 1, colour);
        markDirty(DirtyRect{left, top, right, bottom});
    }
    void markDirty(const DirtyRect& area) {
        // An empty rectangle has to be replaced, not merged, because its corners mean nothing and
        // would pull the union out of place.
        if (frame.dirty.empty()) {
            frame.dirty = area;
            return;
        }
        // There is one rectangle for the whole frame, so it can cover far more than was drawn:
        // pixels at (3, 5) and (630, 470) mark nearly the entire 640 by 480 screen.
        frame.dirty =
            DirtyRect{std::min(frame.dirty.left, area.left), std::min(frame.dirty.top, area.top),
                      std::max(frame.dirty.right, area.right), std::max(frame.dirty.bottom, area.bottom)};
    }
    // The frame boundary passed: the next frame starts with nothing changed.
    void nextFrame() {
        frame.dirty = DirtyRect{};
        frame.geometryChanged = false;
        frame.paletteChanged = false;
    }
    std::vector<std::uint8_t> indices;
    std::array<Rgb6, 256> palette{};
    Frame frame;
};

// The area's pixel (x, y) as nearest-neighbour scaling and the palette make it.
std::uint32_t expectedPixel(const Frame& frame, int areaWidth, int areaHeight, int x, int y) {
    // Multiplying before dividing keeps the fraction until the end. For 320 pixels in 1000, x = 3
    // gives 0.96 and so column 0, x = 4 gives 1.28 and so column 1, and x = 999 gives column 319.
    const int sourceX = static_cast<int>(static_cast<long long>(x) * frame.width / areaWidth);
    const int sourceY = static_cast<int>(static_cast<long long>(y) * frame.height / areaHeight);
    const Rgb6 colour = (*frame.palette)[frame.at(sourceX, sourceY)];
    // Opaque alpha in the top byte, then red, green and blue, each widened from 6 bits to 8.
    return 0xFF000000u | std::uint32_t{dacTo8Bit(colour.red)} << 16 |
           std::uint32_t{dacTo8Bit(colour.green)} << 8 | dacTo8Bit(colour.blue);
}

// Built by appending, which keeps GCC 12's -Wrestrict false alarm away.
std::string pointText(int x, int y) {
    std::string text = "(";
    text += std::to_string(x);
    text += ", ";
    text += std::to_string(y);
    text += ")";
    return text;
}

// The first pixel where the area differs from the frame; "" when none does.
std::string firstDifference(const FrameScaler& scaler, const Frame& frame) {
    for (int y = 0; y < scaler.height(); ++y)
        for (int x = 0; x < scaler.width(); ++x)
            if (scaler.pixels()[static_cast<std::size_t>(y) * scaler.width() + x] !=
                expectedPixel(frame, scaler.width(), scaler.height(), x, y))
                return pointText(x, y);
    return "";
}

// Right and bottom edges are outside here, unlike in a DirtyRect, whose edges are part of it.
bool inside(const std::vector<AreaRect>& areas, int x, int y) {
    return std::any_of(areas.begin(), areas.end(), [&](const AreaRect& a) {
        return x >= a.x && y >= a.y && x < a.x + a.width && y < a.y + a.height;
    });
}

TEST(FrameScalerTest, AfterEveryFrameTheAreaShowsItAndOnlyTheReportedPartsChanged) {
    struct Case {
        int frameWidth, frameHeight, areaWidth, areaHeight;
    };
    // Mode 13 and text mode at scale 2, mode 9 at scale 1, and a full screen that scales by no whole number.
    for (const Case& c : {Case{320, 200, 1280, 960}, Case{720, 400, 1280, 960}, Case{640, 350, 640, 480},
                          Case{320, 200, 1000, 750}}) {
        SCOPED_TRACE(testing::Message()
                     << c.frameWidth << "x" << c.frameHeight << " in " << c.areaWidth << "x" << c.areaHeight);
        TestScreen screen(c.frameWidth, c.frameHeight);
        FrameScaler scaler(c.areaWidth, c.areaHeight);
        scaler.update(screen.frame);
        // A fixed seed draws the same boxes on each run, so a failing step can be repeated.
        std::mt19937 random(7);
        for (int step = 0; step < 30; ++step) {
            screen.nextFrame();
            // A small box somewhere (touching the right and bottom edges now and then), two lone pixels.
            const int left = static_cast<int>(random() % c.frameWidth);
            const int top = static_cast<int>(random() % c.frameHeight);
            // Boxes are up to 6 by 4 pixels. The limits cut them off at the right and bottom
            // edges, where rounding in the scaling is most likely to go wrong.
            screen.fill(left, top, std::min(left + 5, c.frameWidth - 1), std::min(top + 3, c.frameHeight - 1),
                        static_cast<std::uint8_t>(random()));
            for (int pixel = 0; pixel < 2; ++pixel) {
                const int x = static_cast<int>(random() % c.frameWidth);
                const int y = static_cast<int>(random() % c.frameHeight);
                screen.fill(x, y, x, y, static_cast<std::uint8_t>(random()));
            }
            // A copy is needed because the pixels are read through the same scaler again after the
            // update.
            const std::vector<std::uint32_t> before(scaler.pixels(),
                                                    scaler.pixels() + c.areaWidth * c.areaHeight);
            const std::vector<AreaRect> changed = scaler.update(screen.frame);
            // The whole area is compared, not just the reported parts, so a change the scaler
            // missed is found in the step where it happened.
            ASSERT_EQ(firstDifference(scaler, screen.frame), "") << "step " << step;
            for (int y = 0; y < c.areaHeight; ++y) {
                for (int x = 0; x < c.areaWidth; ++x) {
                    const std::size_t index = static_cast<std::size_t>(y) * c.areaWidth + x;
                    if (before[index] != scaler.pixels()[index]) {
                        // The check goes one way: a changed pixel must be reported, but a reported
                        // rectangle may also hold pixels that stayed the same.
                        ASSERT_TRUE(inside(changed, x, y)) << "(" << x << ", " << y << ") changed unreported";
                    }
                }
            }
        }
    }
}

TEST(FrameScalerTest, PixelsRedrawnInTheirOwnColoursChangeNothing) {
    TestScreen screen(640, 480);
    FrameScaler scaler(1280, 960);
    scaler.update(screen.frame);
    screen.nextFrame();
    screen.fill(10, 10, 600, 400, 0); // the screen is already colour 0 there
    // The dirty rectangle is large, yet nothing may be reported: the scaler has to compare the
    // contents and not rely on the mark.
    EXPECT_TRUE(scaler.update(screen.frame).empty());
}

TEST(FrameScalerTest, ScatteredPixelsAreSentAsSmallPiecesAndAPaletteChangeAsTheWholeArea) {
    TestScreen screen(640, 480);
    FrameScaler scaler(1280, 960);
    scaler.update(screen.frame);
    screen.nextFrame();
    screen.fill(3, 5, 3, 5, 9);
    // Far from the first pixel, so the dirty rectangle spans nearly the whole screen although two
    // pixels differ.
    screen.fill(630, 470, 630, 470, 9);
    long sentPixels = 0;
    for (const AreaRect& area : scaler.update(screen.frame))
        sentPixels += static_cast<long>(area.width) * area.height;
    // That allows 1024 pixels. Sending the dirty rectangle as it stands would take 628 x 466
    // source pixels, over a million once scaled.
    EXPECT_LE(sentPixels, 2 * (16 * 2) * (8 * 2)) << "two tiles of 16x8 pixels, scaled by 2";

    screen.nextFrame();
    screen.palette[9].red = 1;
    // Nothing is drawn in this frame and its dirty rectangle is empty, so this flag alone has to
    // cause the update.
    screen.frame.paletteChanged = true;
    const std::vector<AreaRect> whole{AreaRect{0, 0, 1280, 960}};
    // Only two pixels use colour 9, but a palette change is expected as one rectangle over the
    // whole area.
    EXPECT_EQ(scaler.update(screen.frame), whole);
    EXPECT_EQ(firstDifference(scaler, screen.frame), "");
}

} // namespace
} // namespace drowsel
