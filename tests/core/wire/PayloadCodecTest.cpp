/*
 * Checks the step between envelope text and frame payload, which is Base64 around UTF-8. Decoding
 * first undoes the Base64 and then requires valid UTF-8, so the bad inputs fail at one stage or
 * the other, each with its own reason. The last tests call the UTF-8 check directly.
 */
#include "core/net/wire/PayloadCodec.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/net/wire/Base64.hpp"
#include "core/net/wire/Utf8.hpp"

namespace {

TEST(PayloadCodecTest, EnvelopeTextRoundTripsThroughBase64) {
    // The text mixes characters of one, two, three and four UTF-8 bytes with escaped quotes.
    const std::string text = "{\"commandFamily\":1,\"command\":1025,\"data\":\"\\\"Фёдор ✓ 𝄞\\\"\"}";
    const auto payload = Wire::PayloadCodec::Encode(text);
    EXPECT_EQ(payload, Wire::Base64::Encode(text));
    EXPECT_EQ(Wire::PayloadCodec::Decode(payload), text);
}

// The reason needs only to contain the fragment. Some fragments fix the position too: "ab\x80"
// decodes to three bytes and must be refused at byte 2, counted from zero.
struct BadPayload {
    const char* name;
    std::string payload;
    const char* reasonFragment;
};

class PayloadCodecBadInputTest : public testing::TestWithParam<BadPayload> {};

TEST_P(PayloadCodecBadInputTest, FailsWithAReason) {
    const auto& c = GetParam();
    std::string text;
    std::string reason;
    EXPECT_FALSE(Wire::PayloadCodec::Decode(c.payload, text, &reason));
    EXPECT_NE(reason.find(c.reasonFragment), std::string::npos) << reason;
}

// Payloads are the Base64 of the given bytes unless the case is about Base64 itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, PayloadCodecBadInputTest,
    testing::Values(BadPayload{"NotBase64", "not base64!", "Base64"},
                    BadPayload{"NonAsciiPayloadByte", "0JHQ0J\xd0\x91", "invalid character at offset 6"},
                    BadPayload{"LoneContinuationByte", Wire::Base64::Encode("ab\x80"), "UTF-8 at byte 2"},
                    BadPayload{"TruncatedSequence", Wire::Base64::Encode("\xd0"), "UTF-8 at byte 0"},
                    BadPayload{"OverlongSlash", Wire::Base64::Encode("\xc0\xaf"), "UTF-8"},
                    BadPayload{"OverlongThreeBytes", Wire::Base64::Encode("\xe0\x80\xaf"), "UTF-8"},
                    BadPayload{"Surrogate", Wire::Base64::Encode("\xed\xa0\x80"), "UTF-8"},
                    BadPayload{"AboveMaxCodePoint", Wire::Base64::Encode("\xf4\x90\x80\x80"), "UTF-8"},
                    BadPayload{"InvalidLeadByte", Wire::Base64::Encode("x\xff"), "UTF-8 at byte 1"},
                    BadPayload{"BadThirdByte", Wire::Base64::Encode("\xe2\x9c\x41"), "UTF-8"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Utf8Test, AcceptsTheBoundariesOfEachSequenceLength) {
    // These are the edges of the valid ranges, such as U+007F, U+0080 and U+07FF. U+D7FF and
    // U+E000 lie on either side of the surrogates, and U+10FFFF is the last code point.
    for (const char* ok : {"\x7f", "\xc2\x80", "\xdf\xbf", "\xe0\xa0\x80", "\xed\x9f\xbf", "\xee\x80\x80",
                           "\xef\xbf\xbf", "\xf0\x90\x80\x80", "\xf4\x8f\xbf\xbf"}) {
        EXPECT_TRUE(Wire::Utf8::IsValid(ok)) << ok;
    }
}

TEST(Utf8Test, FindsTheFirstBadByteAfterAnAsciiRun) {
    const std::string text = std::string(21, 'a') + "\xd0\x91" + "\xc1\x81";
    // 21 letters and a valid two-byte character put the bad byte at 23. 0xC1 can never start a
    // character, since it could only begin an overlong form.
    EXPECT_EQ(Wire::Utf8::FindInvalid(text), 23u);
}

}  // namespace
