/*
 * Cuts a byte stream into frames with a small state machine kept between calls: collecting header
 * bytes, or collecting a body once inBody_ is set. Feed switches between the two until the chunk
 * runs out. A non-empty error_ is the failed state, which only Reset clears.
 */
#include "core/net/wire/FrameReader.hpp"

#include <algorithm>
#include <cstring>

namespace Wire {

bool FrameReader::Feed(std::string_view chunk, Sink& sink) {
    if (Failed()) {
        return false;
    }
    const char* p = chunk.data();
    const char* end = p + chunk.size();
    while (p < end) {
        if (inBody_) {
            const size_t take = std::min(bodySize_ - body_.size(), static_cast<size_t>(end - p));
            body_.append(p, take);
            p += take;
            if (body_.size() == bodySize_) {
                inBody_ = false;  // state is settled before the sink runs, in case it throws
                sink.OnPayload(body_);
                if (body_.capacity() > kKeptCapacity) {
                    std::string().swap(body_);
                } else {
                    body_.clear();
                }
            }
            continue;
        }
        const size_t headerTake =
            std::min(FrameCodec::kHeaderSize - headerHave_, static_cast<size_t>(end - p));
        std::memcpy(header_.data() + headerHave_, p, headerTake);
        headerHave_ += headerTake;
        p += headerTake;
        if (headerHave_ < FrameCodec::kHeaderSize) {
            break;
        }
        headerHave_ = 0;
        const size_t length = FrameCodec::DecodeHeader(header_);
        if (length == 0) {
            sink.OnHeartbeat();
            continue;
        }
        // Checked before the body buffer is reserved, so a header alone cannot make the reader
        // allocate for more than the limit. The rest of the chunk is dropped.
        if (length > maxPayloadSize_) {
            error_ = "frame of " + std::to_string(length) + " bytes is above the limit of " +
                     std::to_string(maxPayloadSize_);
            return false;
        }
        if (static_cast<size_t>(end - p) >= length) {
            const std::string_view payload(p, length);
            p += length;
            sink.OnPayload(payload);
            continue;
        }
        inBody_ = true;
        bodySize_ = length;
        // If the sink threw on an earlier split frame, that frame's bytes are still in here.
        body_.clear();
        body_.reserve(length);
    }
    return true;
}

void FrameReader::Reset() {
    headerHave_ = 0;
    inBody_ = false;
    bodySize_ = 0;
    body_.clear();
    error_.clear();
}

}  // namespace Wire
