/*
 * Passes each libFuzzer input unchanged, as one span, to typeIntoPrompts.
 */
#include "tests/support/FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    drowsel::fuzzing::typeIntoPrompts({data, size});
    return 0;
}
