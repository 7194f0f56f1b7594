#include "tools/makedata/PcxEncoder.h"

#include <vector>

namespace drowsel {
namespace {

constexpr int width = 640;
constexpr int bytesPerPlaneLine = width / 8;

void putWord(Bytes& bytes, std::size_t offset, int value) {
    bytes[offset] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[offset + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

Bytes header(int height, const std::array<Rgb6, 16>& colours) {
    Bytes bytes(128, 0);
    bytes[0] = 10; // ZSoft
    bytes[1] = 5;  // version 3.0, with a palette
    bytes[2] = 1;  // run-length encoded
    bytes[3] = 1;  // bits per pixel per plane
    putWord(bytes, 8, width - 1);
    putWord(bytes, 10, height - 1);
    putWord(bytes, 12, width);
    putWord(bytes, 14, height);
    for (int i = 0; i < 16; ++i) {
        bytes[16 + 3 * i] = static_cast<std::uint8_t>(colours[i].red * 4);
        bytes[17 + 3 * i] = static_cast<std::uint8_t>(colours[i].green * 4);
        bytes[18 + 3 * i] = static_cast<std::uint8_t>(colours[i].blue * 4);
    }
    bytes[65] = 4; // planes
    putWord(bytes, 66, bytesPerPlaneLine);
    putWord(bytes, 68, 1); // colour
    return bytes;
}

// Bit `plane` of each pixel of one row, eight pixels a byte, leftmost in bit 7.
std::vector<std::uint8_t> planeRow(std::span<const std::uint8_t> row, int plane) {
    std::vector<std::uint8_t> bytes(bytesPerPlaneLine, 0);
    for (int x = 0; x < width; ++x)
        if ((row[x] >> plane) & 1) bytes[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    return bytes;
}

// Runs of up to 63 equal bytes; a single byte with both top bits set must be written as a run.
void appendRuns(Bytes& out, const std::vector<std::uint8_t>& bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        std::size_t run = 1;
        while (i + run < bytes.size() && run < 63 && bytes[i + run] == bytes[i]) ++run;
        if (run > 1 || (bytes[i] & 0xC0) == 0xC0) out.push_back(static_cast<std::uint8_t>(0xC0 | run));
        out.push_back(bytes[i]);
        i += run;
    }
}

} // namespace

Bytes encodePcx(std::span<const std::uint8_t> pixels, int height, const std::array<Rgb6, 16>& colours) {
    Bytes out = header(height, colours);
    for (int y = 0; y < height; ++y) {
        const auto row = pixels.subspan(static_cast<std::size_t>(y) * width, width);
        for (int plane = 0; plane < 4; ++plane) appendRuns(out, planeRow(row, plane));
    }
    return out;
}

} // namespace drowsel
