/*
 * Puts the 3-byte length header in front of a payload; the size check in EncodeHeader is the one
 * gate, and AppendFrame and EncodeFrame pass its refusal on.
 */
#include "core/net/wire/FrameCodec.hpp"

namespace Wire {

std::optional<FrameCodec::Header> FrameCodec::EncodeHeader(size_t payloadSize) {
    if (payloadSize > kMaxPayloadSize) {
        return std::nullopt;
    }
    // Highest byte first: 70000 is 0x011170, so the header is 01 11 70.
    return Header{static_cast<unsigned char>(payloadSize >> 16), static_cast<unsigned char>(payloadSize >> 8),
                  static_cast<unsigned char>(payloadSize)};
}

bool FrameCodec::AppendFrame(std::string_view payload, std::string& out) {
    const auto header = EncodeHeader(payload.size());
    if (!header) {
        return false;
    }
    out.reserve(out.size() + kHeaderSize + payload.size());
    out.append(reinterpret_cast<const char*>(header->data()), header->size());
    out.append(payload);
    return true;
}

std::optional<std::string> FrameCodec::EncodeFrame(std::string_view payload) {
    std::string out;
    if (!AppendFrame(payload, out)) {
        return std::nullopt;
    }
    return out;
}

}  // namespace Wire
