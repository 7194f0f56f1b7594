/*
 * Writes one frame as an indexed PNG, keeping its palette and pixel indices. writeIndexedPng()
 * opens the file and builds the palette and row pointers, then encode() drives libpng with them.
 * Failures come back as text, and an empty string means success.
 */
#include "frontend/PngWriter.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace drowsel {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The colours the frame can use: 16 in the 16-colour and text modes, 256 in mode 13.
int paletteSize(const Frame& frame) { return frame.mode == ScreenMode::Mode13 ? 256 : 16; }

std::vector<png_color> eightBitPalette(const Frame& frame) {
    std::vector<png_color> colours(static_cast<std::size_t>(paletteSize(frame)));
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const Rgb6 entry = (*frame.palette)[i];
        colours[i] = png_color{dacTo8Bit(entry.red), dacTo8Bit(entry.green), dacTo8Bit(entry.blue)};
    }
    return colours;
}

// libpng reports errors by longjmp; everything with a destructor lives outside this function.
bool encode(std::FILE* file, const Frame& frame, const std::vector<png_color>& colours,
            const std::vector<png_bytep>& rows, std::string& error) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // setjmp returns 0 when called directly and nonzero when libpng jumps back after an error, so
    // failures in the calls below also arrive in this branch and free both structures.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        error = "the PNG encoder failed";
        return false;
    }
    png_init_io(png, file);
    // The depth is 8 bits even with 16 colours, because the frame holds one byte for each pixel
    // and the rows point straight at those bytes.
    png_set_IHDR(png, info, static_cast<png_uint_32>(frame.width), static_cast<png_uint_32>(frame.height), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
    png_write_info(png, info);
    png_write_image(png, const_cast<png_bytepp>(rows.data()));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

std::string writeIndexedPng(const Frame& frame, const std::filesystem::path& path) {
    std::unique_ptr<std::FILE, FileCloser> file{std::fopen(path.c_str(), "wb")};
    if (!file) return "cannot create " + path.string() + ": " + std::strerror(errno);

    const auto colours = eightBitPalette(frame);
    // The pointers refer into the frame's own pixels without copying, so the frame must stay
    // unchanged until encode() returns.
    std::vector<png_bytep> rows(static_cast<std::size_t>(frame.height));
    for (int y = 0; y < frame.height; ++y)
        rows[static_cast<std::size_t>(y)] =
            const_cast<png_bytep>(frame.indices + static_cast<std::size_t>(y) * frame.width);

    std::string error;
    if (!encode(file.get(), frame, colours, rows, error)) return error + " writing " + path.string();
    // Closed by hand, since the deleter drops the result of fclose, and late write errors, as on a
    // full disk, show up there.
    if (std::fclose(file.release()) != 0)
        return "cannot finish " + path.string() + ": " + std::strerror(errno);
    return {};
}

} // namespace drowsel
