// Replays what the fuzzers keep: their seeds and every input that once found a fault (tests/fuzz/seeds,
// tests/fuzz/regressions). A fuzz step aborts on a broken invariant, so a returning fault fails this test.
#include "core/net/wire/WireFuzz.hpp"
#include "tests/fuzz/RecordsFuzz.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<std::string> KeptInputs(const std::string& target) {
    std::vector<std::string> inputs;
    for (const char* kind : {"seeds", "regressions"}) {
        const std::filesystem::path folder =
            std::filesystem::path(CLIENT_SOURCE_DIR) / "tests/fuzz" / kind / target;
        if (!std::filesystem::is_directory(folder)) {
            continue;
        }
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            std::ifstream in(entry.path(), std::ios::binary);
            inputs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    return inputs;
}

TEST(FuzzRegressionTest, KeptInputsPassTheInvariants) {
    const auto wire = KeptInputs("wire");
    const auto records = KeptInputs("records");
    EXPECT_FALSE(records.empty());
    for (const auto& input : wire) {
        EXPECT_EQ(Wire::WireFuzz::Run(reinterpret_cast<const uint8_t*>(input.data()), input.size()), 0);
    }
    for (const auto& input : records) {
        EXPECT_EQ(RecordsFuzz::Run(reinterpret_cast<const uint8_t*>(input.data()), input.size()), 0);
    }
}

}  // namespace
