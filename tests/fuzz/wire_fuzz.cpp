// libFuzzer target for the wire receive path.
#include <cstddef>
#include <cstdint>

#include "core/net/wire/WireFuzz.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return Wire::WireFuzz::Run(data, size);
}
