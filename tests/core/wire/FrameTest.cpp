/*
 * Checks the framing of the byte stream, in which a three-byte big-endian length precedes each
 * payload. The codec tests cover header values and the size limit. The reader tests feed the same
 * stream whole, cut in two, byte by byte and in small segments, and expect the same frames in the
 * same order. Recorder collects what the reader reports and notes which payloads were views into
 * the fed chunk. The last tests cover a reader with a lower limit and a stream that stops early.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/net/wire/FrameCodec.hpp"
#include "core/net/wire/FrameReader.hpp"

namespace {

using Wire::FrameCodec;
using Wire::FrameReader;

// Marks a heartbeat in the lists of expected frames, so no test payload may have this text.
constexpr const char* kHeartbeat = "<heartbeat>";

std::string Frame(const std::string& payload) {
    auto frame = FrameCodec::EncodeFrame(payload);
    // ASSERT_TRUE cannot be used in a function that returns a value, so a failure is recorded here
    // and an empty frame returned.
    EXPECT_TRUE(frame.has_value());
    return frame.value_or("");
}

// Collects what the reader reports and whether payloads came straight out of the fed chunk.
struct Recorder final : FrameReader::Sink {
    std::vector<std::string> frames;
    std::string_view lastChunk;
    size_t zeroCopy = 0;
    void OnPayload(std::string_view payload) override {
        // A payload that starts inside the current chunk was handed out without being buffered.
        // This relies on lastChunk being set before the reader runs.
        if (payload.data() >= lastChunk.data() && payload.data() < lastChunk.data() + lastChunk.size()) {
            ++zeroCopy;
        }
        // Copied, so that the record does not depend on the view after the callback.
        frames.emplace_back(payload);
    }
    // Heartbeats go into the same list as payloads, which lets one comparison check their order
    // too.
    void OnHeartbeat() override { frames.emplace_back(kHeartbeat); }
    bool Feed(FrameReader& reader, std::string_view chunk) {
        lastChunk = chunk;
        return reader.Feed(chunk, *this);
    }
};

struct HeaderCase {
    size_t size;
    std::array<unsigned char, 3> header;
};

class FrameHeaderTest : public testing::TestWithParam<HeaderCase> {};

TEST_P(FrameHeaderTest, IsBigEndianAndDecodesBack) {
    const auto header = FrameCodec::EncodeHeader(GetParam().size);
    ASSERT_TRUE(header.has_value());
    EXPECT_EQ(*header, GetParam().header);
    EXPECT_EQ(FrameCodec::DecodeHeader(*header), GetParam().size);
}

// The cases sit where a length spills into the next byte: 255 is 00 00 FF and 256 is 00 01 00. The
// last, 2^24 - 1, is the largest number three bytes can hold.
INSTANTIATE_TEST_SUITE_P(Sizes, FrameHeaderTest,
                         testing::Values(HeaderCase{0, {0, 0, 0}}, HeaderCase{1, {0, 0, 1}},
                                         HeaderCase{255, {0, 0, 0xFF}}, HeaderCase{256, {0, 1, 0}},
                                         HeaderCase{65536, {1, 0, 0}},
                                         HeaderCase{0x123456, {0x12, 0x34, 0x56}},
                                         HeaderCase{16'777'215, {0xFF, 0xFF, 0xFF}}));

TEST(FrameCodecTest, RefusesPayloadsOfTwoToTheTwentyFourBytesOrMore) {
    EXPECT_FALSE(FrameCodec::EncodeHeader(16'777'216).has_value());
    // The low 32 bits of this size are all zero, so a check made after narrowing to 32 bits would
    // take it for an empty payload.
    EXPECT_FALSE(FrameCodec::EncodeHeader(size_t{1} << 32).has_value());
    std::string out = "kept";
    EXPECT_FALSE(FrameCodec::AppendFrame(std::string(16'777'216, 'A'), out));
    // A refused frame must leave the output as it was, without even a header added.
    EXPECT_EQ(out, "kept");
}

TEST(FrameCodecTest, LargestPayloadFramesAndReadsBackWhole) {
    const std::string payload(FrameCodec::kMaxPayloadSize, 'Q');
    const auto frame = FrameCodec::EncodeFrame(payload);
    ASSERT_TRUE(frame.has_value());
    ASSERT_EQ(frame->size(), payload.size() + 3);
    EXPECT_EQ(frame->substr(0, 3), "\xFF\xFF\xFF");

    FrameReader reader;
    size_t payloads = 0;
    size_t length = 0;
    const std::string_view stream(*frame);
    // The frame has 16,777,218 bytes with its header, so it arrives as 256 full chunks and a last
    // one of two bytes.
    for (size_t offset = 0; offset < stream.size(); offset += 65536) {
        ASSERT_TRUE(reader.Feed(
            stream.substr(offset, 65536),
            [&](std::string_view p) {
                ++payloads;
                length = p.size();
            },
            [] {}));
    }
    EXPECT_EQ(payloads, 1u);
    EXPECT_EQ(length, payload.size());
    EXPECT_FALSE(reader.HasPartialFrame());
}

class FrameReaderTest : public testing::Test {
protected:
    // Frames of several sizes with heartbeats before, between and after them.
    const std::vector<std::string> expected{kHeartbeat, "abc",      kHeartbeat, std::string(300, 'x'),
                                            kHeartbeat, kHeartbeat, "Z",        std::string(70'000, 'y'),
                                            kHeartbeat};
    std::string stream;

    void SetUp() override {
        for (const auto& f : expected) {
            // The marker is turned into a real heartbeat and the other entries into ordinary
            // frames, so expected describes the stream exactly.
            stream += f == kHeartbeat ? FrameCodec::Heartbeat() : Frame(f);
        }
    }
};

TEST_F(FrameReaderTest, WholeStreamInOneChunkComesOutInOrderWithoutCopies) {
    FrameReader reader;
    Recorder recorder;
    ASSERT_TRUE(recorder.Feed(reader, stream));
    EXPECT_EQ(recorder.frames, expected);
    // The stream has four payloads. Its five heartbeats carry none and are not counted.
    EXPECT_EQ(recorder.zeroCopy, 4u);
    EXPECT_FALSE(reader.HasPartialFrame());
}

TEST_F(FrameReaderTest, SplitAtEveryPossiblePlaceGivesTheSameFrames) {
    // The first and last cuts make one of the two chunks empty, so Feed has to accept an empty
    // chunk as well.
    for (size_t cut = 0; cut <= stream.size(); ++cut) {
        FrameReader reader;
        Recorder recorder;
        const std::string_view all(stream);
        ASSERT_TRUE(recorder.Feed(reader, all.substr(0, cut)));
        ASSERT_TRUE(recorder.Feed(reader, all.substr(cut)));
        ASSERT_EQ(recorder.frames, expected) << "cut at " << cut;
        ASSERT_FALSE(reader.HasPartialFrame());
    }
}

TEST_F(FrameReaderTest, OneByteAtATimeGivesTheSameFrames) {
    FrameReader reader;
    Recorder recorder;
    for (char c : stream) {
        // The view points at the loop variable, which is gone after each pass, so the reader must
        // have copied any byte it still needs.
        ASSERT_TRUE(recorder.Feed(reader, std::string_view(&c, 1)));
    }
    EXPECT_EQ(recorder.frames, expected);
}

TEST_F(FrameReaderTest, FrameSplitOverManySegmentsIsDeliveredOnceWhole) {
    const std::string payload(1000, 'm');
    const std::string frame = Frame(payload);
    FrameReader reader;
    Recorder recorder;
    for (size_t offset = 0; offset < frame.size(); offset += 7) {
        ASSERT_TRUE(recorder.Feed(reader, std::string_view(frame).substr(offset, 7)));
        // Leaves out the last segment, after which the frame is complete and delivered.
        if (offset + 7 < frame.size()) {
            EXPECT_TRUE(recorder.frames.empty());
            EXPECT_TRUE(reader.HasPartialFrame());
            // Only payload bytes are counted: after the first seven bytes, three were header and
            // four are buffered.
            EXPECT_EQ(reader.BufferedBytes(), offset + 7 - FrameCodec::kHeaderSize);
        }
    }
    EXPECT_EQ(recorder.frames, std::vector<std::string>{payload});
}

TEST(FrameReaderLimitTest, HeaderAboveTheLimitFailsTheReaderUntilReset) {
    FrameReader reader(100);
    Recorder recorder;
    // The limit is inclusive, so exactly 100 bytes pass and 101 fail.
    EXPECT_TRUE(recorder.Feed(reader, Frame(std::string(100, 'a'))));
    EXPECT_FALSE(recorder.Feed(reader, Frame(std::string(101, 'b'))));
    EXPECT_TRUE(reader.Failed());
    EXPECT_NE(reader.Error().find("101"), std::string::npos);
    // This frame is small enough by itself, but a failed reader refuses all input until Reset.
    EXPECT_FALSE(recorder.Feed(reader, Frame("c")));
    reader.Reset();
    EXPECT_TRUE(recorder.Feed(reader, Frame("d")));
    EXPECT_EQ(recorder.frames, (std::vector<std::string>{std::string(100, 'a'), "d"}));
}

TEST(FrameReaderLimitTest, StreamCutInsideAHeaderOrPayloadShowsAsPartial) {
    FrameReader reader;
    Recorder recorder;
    // The length is given explicitly because a view made from the bare literal would stop at the
    // first NUL.
    ASSERT_TRUE(recorder.Feed(reader, std::string_view("\0\0", 2)));
    EXPECT_TRUE(reader.HasPartialFrame());
    // The literal is split because a and b are hex digits and would otherwise be read as part of
    // the escape. Together with the two zeros it announces five payload bytes, of which two
    // arrive.
    ASSERT_TRUE(recorder.Feed(reader, std::string_view("\x05"
                                                       "ab",
                                                       3)));
    EXPECT_TRUE(reader.HasPartialFrame());
    EXPECT_EQ(reader.BufferedBytes(), 2u);
    EXPECT_TRUE(recorder.frames.empty());
}

}  // namespace
