#pragma once
// TCP framing: a 3-byte big-endian payload length, then the payload. An empty frame is a heartbeat.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Wire {

class FrameCodec {
public:
    static constexpr size_t kHeaderSize = 3;
    static constexpr size_t kMaxPayloadSize = 0xFFFFFF;  // 16,777,215: the most 3 bytes can say
    using Header = std::array<unsigned char, kHeaderSize>;

    // None when the payload is too long to frame. Lets a writer send header and payload as two
    // buffers without copying the payload.
    static std::optional<Header> EncodeHeader(size_t payloadSize);
    static size_t DecodeHeader(const Header& header) {
        return (size_t{header[0]} << 16) | (size_t{header[1]} << 8) | header[2];
    }

    // Appends header and payload to `out`; false (and `out` untouched) when the payload is too long.
    static bool AppendFrame(std::string_view payload, std::string& out);
    static std::optional<std::string> EncodeFrame(std::string_view payload);
    static std::string Heartbeat() { return std::string(kHeaderSize, '\0'); }
};

}  // namespace Wire
