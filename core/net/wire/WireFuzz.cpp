#include "core/net/wire/WireFuzz.hpp"

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/net/wire/Base64.hpp"
#include "core/net/wire/FrameReader.hpp"
#include "core/net/wire/PayloadCodec.hpp"

namespace Wire {
namespace {

// Small enough that a stray header does not make every run reserve megabytes.
constexpr size_t kFuzzMaxPayload = 64 * 1024;

struct Collected {
    std::vector<std::string> frames;  // a heartbeat is recorded as an empty entry
    bool failed = false;
};

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void CheckPayload(std::string_view payload) {
    std::string text;
    std::string reason;
    if (PayloadCodec::Decode(payload, text, &reason)) {
        // Decoding is strict, so the only payload for a text is its own encoding.
        Check(PayloadCodec::Encode(text) == payload);
    } else {
        Check(!reason.empty());
    }
    std::string bytes;
    if (Base64::Decode(payload, bytes)) {
        Check(Base64::Encode(bytes) == payload);
    }
}

Collected ReadAll(std::string_view stream, size_t chunkSeed) {
    Collected out;
    FrameReader reader(kFuzzMaxPayload);
    auto onPayload = [&](std::string_view payload) {
        Check(!payload.empty());
        out.frames.emplace_back(payload);
    };
    auto onHeartbeat = [&] { out.frames.emplace_back(); };
    size_t offset = 0;
    size_t step = 0;
    while (offset < stream.size()) {
        const size_t size = chunkSeed == 0 ? stream.size() : 1 + (chunkSeed * (step + 7)) % 31;
        const std::string_view chunk = stream.substr(offset, size);
        offset += chunk.size();
        ++step;
        if (!reader.Feed(chunk, onPayload, onHeartbeat)) {
            out.failed = true;
            break;
        }
    }
    return out;
}

}  // namespace

int WireFuzz::Run(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view stream(reinterpret_cast<const char*>(data) + 1, size - 1);
    const Collected whole = ReadAll(stream, 0);
    const Collected chunked = ReadAll(stream, size_t{data[0]} + 1);
    // How the bytes were split must not change what comes out.
    Check(whole.failed == chunked.failed);
    Check(whole.frames == chunked.frames);
    for (const auto& frame : whole.frames) {
        if (!frame.empty()) {
            CheckPayload(frame);
        }
    }
    CheckPayload(stream);
    return 0;
}

}  // namespace Wire
