#pragma once
// One fuzzing step over the receive path: the frame reader (whole and chunked) and the payload decoder.
// Aborts when an invariant breaks, so a fuzzer reports it as a crash.
#include <cstddef>
#include <cstdint>

namespace Wire {

class WireFuzz {
public:
    // The first byte picks the chunk sizes; the rest is the byte stream.
    static int Run(const uint8_t* data, size_t size);
};

}  // namespace Wire
