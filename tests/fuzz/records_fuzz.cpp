// libFuzzer target for the envelope and the view records of every registered command.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/RecordsFuzz.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return RecordsFuzz::Run(data, size);
}
