/*
 * Writes the generated files to a directory; the set is made on the first call and reused by later
 * ones.
 */
#include "tests/support/ShippedFiles.h"

#include "tools/makedata/ShippedData.h"

#include <fstream>

namespace drowsel::testing {

void installShippedFiles(const std::filesystem::path& directory) {
    static const auto files = makeShippedData();
    for (const auto& [name, bytes] : files) {
        std::ofstream out(directory / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
}

} // namespace drowsel::testing
