#pragma once
// Incremental reader of the TCP frame stream. Bytes arrive in chunks of any size; every frame that
// completes is reported in order. A frame that lies wholly inside one chunk is handed out as a view of
// that chunk (no copy); only a frame split across chunks is gathered, once, in an internal buffer.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "core/net/wire/FrameCodec.hpp"

namespace Wire {

class FrameReader {
public:
    class Sink {
    public:
        virtual ~Sink() = default;
        // `payload` is valid only during the call; copy it to keep it.
        virtual void OnPayload(std::string_view payload) = 0;
        virtual void OnHeartbeat() {}
    };

    // A header that announces more than `maxPayloadSize` bytes puts the reader in the failed state.
    explicit FrameReader(size_t maxPayloadSize = FrameCodec::kMaxPayloadSize)
        : maxPayloadSize_(maxPayloadSize) {}

    // Consumes the whole chunk. Returns false once the reader has failed; a failed reader ignores
    // further input until Reset(). Do not feed the same reader from inside the sink.
    bool Feed(std::string_view chunk, Sink& sink);

    template <class PayloadFn, class HeartbeatFn>
    bool Feed(std::string_view chunk, PayloadFn&& onPayload, HeartbeatFn&& onHeartbeat) {
        struct Adapter final : Sink {
            PayloadFn& payload;
            HeartbeatFn& heartbeat;
            Adapter(PayloadFn& p, HeartbeatFn& h) : payload(p), heartbeat(h) {}
            void OnPayload(std::string_view bytes) override { payload(bytes); }
            void OnHeartbeat() override { heartbeat(); }
        } adapter(onPayload, onHeartbeat);
        return Feed(chunk, adapter);
    }

    // Part of a header or payload is waiting for more bytes (a stream that ends now was cut short).
    bool HasPartialFrame() const { return headerHave_ > 0 || inBody_; }
    // Bytes of the unfinished frame held so far (header bytes, or payload bytes once the header is read).
    size_t BufferedBytes() const { return headerHave_ + (inBody_ ? body_.size() : 0); }
    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }
    void Reset();

private:
    // Capacity kept for the next split frame; larger buffers are released after use.
    static constexpr size_t kKeptCapacity = 256 * 1024;

    size_t maxPayloadSize_;
    FrameCodec::Header header_{};
    size_t headerHave_ = 0;
    bool inBody_ = false;
    size_t bodySize_ = 0;
    std::string body_;
    std::string error_;
};

}  // namespace Wire
