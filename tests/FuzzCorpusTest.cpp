// Every input a fuzzer found a fault with is kept under fuzz/corpus/<fuzzer>/ and fed again through
// the fuzzer's own entry here, so that the fault stays fixed in the normal build.

#include "tests/support/FuzzEntries.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace drowsel::testing {
namespace {

using fuzzing::FuzzEntry;

std::vector<std::uint8_t> contentOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class KeptFuzzInputs : public ::testing::TestWithParam<FuzzEntry> {};

TEST_P(KeptFuzzInputs, RunWithoutFault) {
    const auto directory = std::filesystem::path(DROWSEL_SOURCE_DIR) / "fuzz" / "corpus" / GetParam().target;
    if (!std::filesystem::exists(directory)) GTEST_SKIP() << "no input of this fuzzer ever found a fault";
    for (const auto& file : std::filesystem::directory_iterator(directory)) {
        SCOPED_TRACE(file.path().filename().string());
        const auto input = contentOf(file.path());
        EXPECT_NO_THROW(GetParam().run(input));
    }
}

INSTANTIATE_TEST_SUITE_P(Fuzzers, KeptFuzzInputs, ::testing::ValuesIn(fuzzing::fuzzEntries),
                         [](const auto& info) { return std::string(info.param.target); });

} // namespace
} // namespace drowsel::testing
