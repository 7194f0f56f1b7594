// The program's icon: the crescent moon of the logo picture, cut square and doubled in size.
//
//   drowsel-icon DATA_DIR OUT.png
//
// Exit status: 0 written, 1 the picture could not be written, 2 a bad command line.
#include "core/LogoPicture.h"
#include "display/Machine.h"
#include "frontend/PngWriter.h"

#include <iostream>
#include <vector>

namespace {

using namespace drowsel;

// The moon and its halo in the logo's 640x480 picture.
constexpr int moonLeft = 0;
constexpr int moonTop = 103;
constexpr int moonSize = 96;
constexpr int enlargement = 2;

std::vector<std::uint8_t> enlargedMoon(const Machine& machine) {
    constexpr int side = moonSize * enlargement;
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(side) * side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            indices[static_cast<std::size_t>(y) * side + x] = static_cast<std::uint8_t>(
                machine.pointColour(moonLeft + x / enlargement, moonTop + y / enlargement));
    return indices;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: drowsel-icon DATA_DIR OUT.png\n";
        return 2;
    }
    Machine machine(MachineOptions{0, 1, argv[1]});
    machine.selectMode(ScreenMode::Mode12);
    machine.clearScreen();
    showLogo(machine);
    const auto indices = enlargedMoon(machine);
    Frame frame;
    frame.mode = ScreenMode::Mode12;
    frame.width = frame.height = moonSize * enlargement;
    frame.indices = indices.data();
    frame.palette = &machine.palette();
    if (const std::string error = writeIndexedPng(frame, argv[2]); !error.empty()) {
        std::cerr << "drowsel-icon: " << error << '\n';
        return 1;
    }
    return 0;
}
