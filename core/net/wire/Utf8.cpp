/*
 * Walks the bytes once, sequence by sequence: the lead byte sets the length and the range of the
 * second byte, which is enough to rule out the forbidden forms; later bytes need only be
 * continuations.
 */
#include "core/net/wire/Utf8.hpp"

#include <cstdint>
#include <cstring>

namespace Wire {

std::optional<size_t> Utf8::FindInvalid(std::string_view bytes) {
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    size_t i = 0;
    while (i < n) {
        // Envelopes are mostly ASCII: skip eight such bytes at a time.
        if (i + 8 <= n) {
            uint64_t word;
            std::memcpy(&word, s + i, sizeof word);
            // The mask picks the top bit of each byte, so byte order does not matter.
            if ((word & 0x8080808080808080ULL) == 0) {
                i += 8;
                continue;
            }
        }
        const unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t length;
        unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
        // C0 and C1 could only start overlong forms, and 80 to BF are continuation bytes, so none
        // of them may lead.
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0) {
                low = 0xA0;  // overlong
            } else if (c == 0xED) {
                high = 0x9F;  // surrogates
            }
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0) {
                low = 0x90;  // overlong
            } else if (c == 0xF4) {
                high = 0x8F;  // above U+10FFFF
            }
        } else {
            return i;
        }
        // The length test comes first to keep the reads after it inside the input; a sequence cut
        // off by the end is reported at its lead byte.
        if (i + length > n || s[i + 1] < low || s[i + 1] > high) {
            return i;
        }
        for (size_t k = 2; k < length; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) {
                return i;
            }
        }
        i += length;
    }
    return std::nullopt;
}

}  // namespace Wire
