/*
 * Collects the settings, six palette sets and the logo in memory as a map from file name to
 * contents; writing them to disk is left to the caller.
 */
#include "tools/makedata/ShippedData.h"

#include "core/ConfigFile.h"
#include "core/LogoPicture.h"
#include "core/ShippedSettings.h"
#include "tools/makedata/LogoArt.h"
#include "tools/makedata/PaletteArt.h"

namespace drowsel {
namespace {

Bytes paletteFile(const PaletteSet& set) {
    Bytes bytes;
    // Each colour takes four bytes, lowest first, whatever the host's byte order: 0x00102030 is
    // stored as 30 20 10 00.
    for (const ColourValue value : set)
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<std::uint8_t>((static_cast<std::uint32_t>(value) >> shift) & 0xFF));
    return bytes;
}

} // namespace

std::map<std::string, Bytes> makeShippedData() {
    std::map<std::string, Bytes> files;
    const auto settings = encodeSettings(shippedSettings());
    files[configFileName] = Bytes(settings.begin(), settings.end());
    for (int number = 1; number <= 6; ++number)
        files["D31_EVA" + std::to_string(number) + ".PAL"] = paletteFile(shippedPaletteSet(number));
    files[logoFileName] = makeLogoPicture();
    return files;
}

} // namespace drowsel
