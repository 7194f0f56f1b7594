// Writes the shipped data files (settings, palette sets, logo) into a directory.
#include "tools/makedata/ShippedData.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: drowsel-makedata DIRECTORY\n";
        return 2;
    }
    const std::filesystem::path directory = argv[1];
    std::error_code error;
    // An existing directory is no error. A failure here is not reported at once; it shows up when
    // the first file cannot be opened.
    std::filesystem::create_directories(directory, error);
    for (const auto& [name, bytes] : drowsel::makeShippedData()) {
        // Binary mode keeps the bytes free of newline translation. An existing file is replaced,
        // and files written before a failure stay in place.
        std::ofstream out(directory / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::cerr << "drowsel-makedata: cannot write " << (directory / name) << ": " << std::strerror(errno) << '\n';
            return 1;
        }
    }
    return 0;
}
