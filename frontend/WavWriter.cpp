/*
 * Streams speaker samples into a WAV file whose sizes are known only at the end. Speaker changes
 * and time advances render through wave_ into pending_, which is written out once it holds a
 * second of sound. A placeholder header goes first, and finish() seeks back to replace it. An open
 * file_ means the writer is active; after a failure or finish() it is null and further calls do
 * nothing.
 */
#include "frontend/WavWriter.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <limits>

namespace drowsel {
namespace {

constexpr std::size_t headerSize = 44;
constexpr std::size_t bytesPerSample = 2;
// Flushing every second of samples keeps memory flat on long runs.
constexpr std::size_t flushSamples = SquareWave::sampleRate;
// Works out to 2147483625 samples, which keeps the data size plus the header within 32 bits.
constexpr std::uint64_t maximumSamples =
    (std::numeric_limits<std::uint32_t>::max() - headerSize) / bytesPerSample;

void putLittleEndian(std::array<unsigned char, headerSize>& header, std::size_t offset, std::uint32_t value,
                     int bytes) {
    // 44100 is 0xAC44, so in four bytes it is stored as 44 AC 00 00.
    for (int i = 0; i < bytes; ++i) header[offset + i] = static_cast<unsigned char>(value >> (8 * i));
}

std::array<unsigned char, headerSize> wavHeader(std::uint32_t dataBytes) {
    std::array<unsigned char, headerSize> header{};
    std::memcpy(header.data(), "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes, giving the data size plus 36.
    putLittleEndian(header, 4, dataBytes + headerSize - 8, 4);
    std::memcpy(header.data() + 8, "WAVEfmt ", 8);
    putLittleEndian(header, 16, 16, 4); // size of the format chunk
    putLittleEndian(header, 20, 1, 2);  // PCM
    putLittleEndian(header, 22, 1, 2);  // mono
    putLittleEndian(header, 24, SquareWave::sampleRate, 4);
    putLittleEndian(header, 28, SquareWave::sampleRate * bytesPerSample, 4);
    putLittleEndian(header, 32, bytesPerSample, 2);
    putLittleEndian(header, 34, 16, 2); // bits per sample
    std::memcpy(header.data() + 36, "data", 4);
    putLittleEndian(header, 40, dataBytes, 4);
    return header;
}

} // namespace

WavWriter::WavWriter(const std::filesystem::path& path) : path_(path), file_(std::fopen(path.c_str(), "wb")) {
    if (!file_) {
        fail("cannot create");
        return;
    }
    const auto header = wavHeader(0);
    if (std::fwrite(header.data(), 1, header.size(), file_.get()) != header.size()) fail("cannot write");
}

void WavWriter::fail(const std::string& what) {
    // Only the first error is kept. The text is built before the file is closed, since closing may
    // change errno.
    if (error_.empty()) error_ = what + " " + path_.string() + ": " + std::strerror(errno);
    file_.reset();
}

void WavWriter::speakerChanged(double frequencyHz, Nanoseconds at) {
    if (!file_) return;
    wave_.change(frequencyHz, at, pending_);
    flushWhenFull();
}

void WavWriter::advanceTo(Nanoseconds now) {
    if (!file_) return;
    wave_.renderUntil(now, pending_);
    flushWhenFull();
}

void WavWriter::flushWhenFull() {
    if (pending_.size() >= flushSamples) writeSamples();
}

void WavWriter::writeSamples() {
    if (!file_ || pending_.empty()) return;
    // A RIFF file counts its bytes in 32 bits; past that (about 13 hours) the recording stops.
    const std::uint64_t room = maximumSamples - std::min(samplesWritten_, maximumSamples);
    // Once the limit is reached room is 0, so later samples are discarded without an error.
    if (pending_.size() > room) pending_.resize(room);
    // The file is little-endian whatever the host is.
    std::vector<unsigned char> bytes;
    bytes.reserve(pending_.size() * bytesPerSample);
    for (std::int16_t sample : pending_) {
        // Going through the unsigned type gives the two's complement bits: -8000 becomes 0xE0C0,
        // written as C0 E0.
        const auto value = static_cast<std::uint16_t>(sample);
        bytes.push_back(static_cast<unsigned char>(value & 0xFF));
        bytes.push_back(static_cast<unsigned char>(value >> 8));
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size()) fail("cannot write");
    samplesWritten_ += pending_.size();
    pending_.clear();
}

std::string WavWriter::finish(Nanoseconds end) {
    if (!file_) return error_;
    wave_.renderUntil(end, pending_);
    writeSamples();
    // The last write may have failed and closed the file, so it must be tested again before
    // seeking.
    if (!file_) return error_;
    const auto header = wavHeader(static_cast<std::uint32_t>(samplesWritten_ * bytesPerSample));
    if (std::fseek(file_.get(), 0, SEEK_SET) != 0 ||
        std::fwrite(header.data(), 1, header.size(), file_.get()) != header.size()) {
        fail("cannot write");
        return error_;
    }
    // release() gives up ownership first, so the file is not closed twice. Buffered data may reach
    // the disk only here, which is why the result of closing is checked.
    if (std::fclose(file_.release()) != 0) fail("cannot finish");
    return error_;
}

} // namespace drowsel
