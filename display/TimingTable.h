#pragma once

#include <cstdint>

namespace drowsel {

using Nanoseconds = std::int64_t;

// What each service costs in virtual time at speed 1: a model of a 486-class PC with a VGA card.
// One table, so that the pace of every saver can be tuned in one place.
struct TimingTable {
    Nanoseconds delayLoopPass = 1'000;
    Nanoseconds point = 15'000;
    Nanoseconds line = 30'000;
    Nanoseconds linePixel16Colour = 300; // planar modes need a read-modify-write per pixel
    Nanoseconds linePixel256Colour = 100;
    Nanoseconds filledBox = 30'000;
    Nanoseconds filledBoxPixel = 30;
    Nanoseconds circle = 100'000;
    Nanoseconds circlePixel = 500;
    Nanoseconds paint = 200'000;
    Nanoseconds paintPixel = 200;
    Nanoseconds characterGraphics = 50'000;
    Nanoseconds characterText = 5'000;
    Nanoseconds commandStringMove = 50'000; // plus the line it draws
    Nanoseconds keyPoll = 10'000;
    Nanoseconds paletteEntry = 10'000;
    Nanoseconds modeChange = 50'000'000;
    Nanoseconds clearScreen = 3'000'000;
    Nanoseconds readClock = 20'000;
    Nanoseconds fileOpen = 5'000'000;
    Nanoseconds planeByte = 1'000;
    Nanoseconds randomNumber = 2'000;
};

} // namespace drowsel
