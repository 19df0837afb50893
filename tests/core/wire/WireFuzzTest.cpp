#include "core/net/wire/WireFuzz.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/net/wire/FrameCodec.hpp"
#include "core/net/wire/PayloadCodec.hpp"

namespace {

// The fuzz entry aborts on a broken invariant; a few hand-made streams keep it honest between fuzz runs.
TEST(WireFuzzTest, SeedInputsPassTheInvariants) {
    std::string valid;
    Wire::FrameCodec::AppendFrame(
        Wire::PayloadCodec::Encode("{\"commandFamily\":0,\"command\":3,\"data\":\"\"}"), valid);
    valid += Wire::FrameCodec::Heartbeat();
    Wire::FrameCodec::AppendFrame("not base64", valid);
    Wire::FrameCodec::AppendFrame(Wire::PayloadCodec::Encode("\xff\xfe"), valid);
    const std::string inputs[] = {
        "",        std::string(1, '\0'), "\x05" + valid, "\x01\xff\xff\xff", std::string("\x02\x00\x00", 3),
        "\x03Zg=="};
    for (const auto& input : inputs) {
        EXPECT_EQ(Wire::WireFuzz::Run(reinterpret_cast<const uint8_t*>(input.data()), input.size()), 0);
    }
}

}  // namespace
