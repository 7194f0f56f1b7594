/*
 * Passes each libFuzzer input unchanged, as one span, to loadPalettes.
 */
#include "tests/support/FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    drowsel::fuzzing::loadPalettes({data, size});
    return 0;
}
