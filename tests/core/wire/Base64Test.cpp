/*
 * Pins down the Base64 codec used for message payloads. Known pairs are checked in both
 * directions, a list of malformed texts must be refused with a reason, and binary data of several
 * lengths must survive a round trip. Decoding is strict: it does not skip blanks or line breaks,
 * accept missing padding or ignore stray bits.
 */
#include "core/net/wire/Base64.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// Both sides are std::string so that the bytes can include NUL, given with an explicit length as
// in the "AAAA" case.
struct Vector {
    std::string bytes;
    std::string text;
};

class Base64VectorTest : public testing::TestWithParam<Vector> {};

TEST_P(Base64VectorTest, EncodesAndDecodesBothWays) {
    const auto& v = GetParam();
    EXPECT_EQ(Wire::Base64::Encode(v.bytes), v.text);
    const auto decoded = Wire::Base64::Decode(v.text);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, v.bytes);
}

// For "f", 0x66 is 01100110: the first six bits give 25, or Z, and the remaining 10 padded with
// zeros gives 32, or g, hence "Zg==". The cases with high bytes bring out the two symbols / and +.
INSTANTIATE_TEST_SUITE_P(Rfc4648AndBinary, Base64VectorTest,
                         testing::Values(Vector{"", ""}, Vector{"f", "Zg=="}, Vector{"fo", "Zm8="},
                                         Vector{"foo", "Zm9v"}, Vector{"foob", "Zm9vYg=="},
                                         Vector{"fooba", "Zm9vYmE="}, Vector{"foobar", "Zm9vYmFy"},
                                         Vector{std::string("\0\0\0", 3), "AAAA"},
                                         Vector{"\xff\xfe\xfd", "//79"}, Vector{"\xfb\xef", "++8="},
                                         Vector{"{\"commandFamily\":0,\"command\":3,\"data\":\"\"}",
                                                "eyJjb21tYW5kRmFtaWx5IjowLCJjb21tYW5kIjozLCJkYXRhIjoiIn0="},
                                         Vector{"\xd0\x91\xd0\xb0\xd0\xb7\xd0\xb0", "0JHQsNC30LA="}));

struct Garbage {
    const char* name;
    std::string text;
};

class Base64GarbageTest : public testing::TestWithParam<Garbage> {};

TEST_P(Base64GarbageTest, IsRefusedWithAReason) {
    std::string out;
    std::string reason;
    // Both overloads must refuse the text, but only this one can say why.
    EXPECT_FALSE(Wire::Base64::Decode(GetParam().text, out, &reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_FALSE(Wire::Base64::Decode(GetParam().text).has_value());
}

// In "Zm9=" the 9 is 61, or 111101. One pad means its last two bits carry no data, so the 01 there
// is refused, while "Zm8=" ends in 00 and is valid. "Zh==" fails in the same way on the last four
// bits of h.
INSTANTIATE_TEST_SUITE_P(
    Strict, Base64GarbageTest,
    testing::Values(Garbage{"LengthOne", "Z"}, Garbage{"LengthThree", "Zm9"}, Garbage{"LengthFive", "Zm9vY"},
                    Garbage{"CharOutsideAlphabet", "Zm9*"}, Garbage{"UrlSafeAlphabet", "-_8="},
                    Garbage{"LineBreak", "Zm9v\nYmFy"}, Garbage{"Space", "Zm 9"},
                    Garbage{"NulByte", std::string("Zm\0v", 4)}, Garbage{"HighByte", "Zm9\xc3"},
                    Garbage{"PaddingInMiddle", "Zg==Zm9v"}, Garbage{"PaddingInsideQuantum", "Z=9v"},
                    Garbage{"ThreePads", "Z==="}, Garbage{"OnlyPadding", "===="},
                    Garbage{"CharAfterPad", "Zm=v"}, Garbage{"NonZeroBitsOnePad", "Zm9="},
                    Garbage{"NonZeroBitsTwoPads", "Zh=="}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Base64Test, DecodeReusesTheOutputAndReplacesItsContents) {
    std::string out = "previous contents";
    // The old contents are longer than the result, so any left-over or appended text would show.
    ASSERT_TRUE(Wire::Base64::Decode("Zm8=", out));
    EXPECT_EQ(out, "fo");
}

TEST(Base64Test, EveryByteValueRoundTrips) {
    std::string all;
    for (int i = 0; i < 256; ++i) {
        all.push_back(static_cast<char>(i));
    }
    // Lengths 0, 37 and 74 leave 0, 1 and 2 when divided by three, so the steps of 37 pass through
    // each padding case.
    for (size_t len = 0; len <= all.size(); len += 37) {
        const auto bytes = all.substr(0, len);
        const auto text = Wire::Base64::Encode(bytes);
        EXPECT_EQ(text.size(), Wire::Base64::EncodedSize(len));
        EXPECT_EQ(Wire::Base64::Decode(text), bytes);
    }
}

}  // namespace
