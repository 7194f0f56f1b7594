#include "core/LogoPicture.h"

#include "display/Machine.h"

#include <array>

namespace drowsel {
namespace {

constexpr std::size_t headerSize = 128;
constexpr int planeBytesPerRow = 80;

// Reads the file a byte at a time, as the picture data is decoded; past the end there is nothing.
class ByteReader {
public:
    explicit ByteReader(const Bytes& bytes, std::size_t position) : bytes_(bytes), position_(position) {}
    bool atEnd() const { return position_ >= bytes_.size(); }
    std::uint8_t next() { return atEnd() ? 0 : bytes_[position_++]; }

private:
    const Bytes& bytes_;
    std::size_t position_;
};

struct PcxHeader {
    int firstLine = 0;
    int lastLine = 0;
    int verticalResolution = 0;
    std::array<ColourValue, 16> colours{};
    int bytesPerPlaneLine = 0;
};

int signedWordAt(const Bytes& bytes, std::size_t offset) {
    if (offset + 1 >= bytes.size()) return 0;
    return static_cast<std::int16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

// A file shorter than its header reads as zeros there, so it counts as corrupted.
PcxHeader readHeader(const Bytes& bytes) {
    PcxHeader header;
    header.firstLine = signedWordAt(bytes, 6);
    header.lastLine = signedWordAt(bytes, 10);
    header.verticalResolution = static_cast<std::uint16_t>(signedWordAt(bytes, 14));
    header.bytesPerPlaneLine = signedWordAt(bytes, 66);
    for (int i = 0; i < 16; ++i) {
        const auto component = [&](int k) -> ColourValue {
            const std::size_t at = 16 + 3 * i + k;
            return at < bytes.size() ? bytes[at] / 4 : 0;
        };
        header.colours[i] = component(2) * 65536 + component(1) * 256 + component(0);
    }
    return header;
}

// One encoded line: four planes of `bytesPerPlaneLine` bytes each, a run able to cross from one
// plane into the next. A run that would go past the fourth plane is cut there, since there is no
// fifth plane to write it to; the next line starts with the next byte of the file.
void decodeLine(Machine& machine, ByteReader& reader, int y, int bytesPerPlaneLine) {
    const int lineStart = y * planeBytesPerRow;
    const int lineEnd = lineStart + bytesPerPlaneLine;
    int address = lineStart;
    int plane = 1;
    const auto writeOne = [&](std::uint8_t value) {
        machine.setWriteMask(1 << (plane - 1));
        machine.writePlaneByte(address, value);
        if (++address == lineEnd) {
            address = lineStart;
            ++plane;
        }
    };
    while (plane <= 4 && !reader.atEnd()) {
        machine.setWriteMask(1 << (plane - 1));
        const std::uint8_t b = reader.next();
        if ((b & 0xC0) == 0xC0) {
            const int runLength = b & 0x3F;
            const std::uint8_t value = reader.next();
            for (int i = 0; i < runLength && plane <= 4; ++i) writeOne(value);
        } else {
            writeOne(b);
        }
    }
}

} // namespace

void showLogo(Machine& machine) {
    Disk& disk = machine.disk();
    const auto bytes = disk.read(logoFileName);
    if (!bytes || bytes->empty()) {
        if (bytes) disk.remove(logoFileName);
        machine.selectMode(ScreenMode::Mode12);
        return;
    }
    const PcxHeader header = readHeader(*bytes);
    machine.clearScreen();
    if (header.verticalResolution != 480) {
        machine.print("Logo File Corrupted - Unable to display it.");
        return;
    }
    machine.selectMode(ScreenMode::Mode12);
    machine.applyPalette(header.colours);
    // A plane line of no bytes (or fewer) could never end; such a picture has nothing to draw.
    if (header.bytesPerPlaneLine >= 1) {
        ByteReader reader(*bytes, headerSize);
        for (int y = header.firstLine; y <= header.lastLine && !reader.atEnd(); ++y)
            decodeLine(machine, reader, y, header.bytesPerPlaneLine);
    }
    machine.setWriteMask(15);
}

} // namespace drowsel
