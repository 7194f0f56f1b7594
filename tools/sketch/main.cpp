// The sketch pad: runs a file of BASIC drawing and text statements on a machine without a window
// and saves the final screen as an indexed PNG.
//
//   drowsel-sketch SCRIPT.bas OUT.png
//
// Exit status: 0 done, 1 the picture could not be written, 2 a bad command line, an unreadable
// script or a bad line in it (named on standard error as SCRIPT:LINE).
#include "display/Machine.h"
#include "frontend/PngWriter.h"
#include "tools/sketch/SketchScript.h"

#include <fstream>
#include <iostream>
#include <string>

namespace {

constexpr int written = 0;
constexpr int writeFailed = 1;
constexpr int badInput = 2;

int runScript(const std::string& scriptPath, const std::string& picturePath) {
    std::ifstream script(scriptPath, std::ios::binary);
    if (!script) {
        std::cerr << "drowsel-sketch: cannot read " << scriptPath << "\n";
        return badInput;
    }
    drowsel::Machine machine;
    std::string line;
    for (int lineNumber = 1; std::getline(script, line); ++lineNumber) {
        try {
            drowsel::sketch::runStatement(machine, line);
        } catch (const drowsel::sketch::BadStatement& bad) {
            std::cerr << scriptPath << ":" << lineNumber << ": " << bad.what() << "\n";
            return badInput;
        }
    }
    const std::string error = drowsel::writeIndexedPng(machine.currentFrame(), picturePath);
    if (!error.empty()) {
        std::cerr << "drowsel-sketch: " << error << "\n";
        return writeFailed;
    }
    return written;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: drowsel-sketch SCRIPT.bas OUT.png\n";
        return badInput;
    }
    return runScript(argv[1], argv[2]);
}
