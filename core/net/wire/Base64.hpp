#pragma once
// Base64 with the standard alphabet and "=" padding, no line breaks. Decoding is strict: the server
// only ever sends canonical text, so anything else is treated as corrupt input.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Wire {

class Base64 {
public:
    static size_t EncodedSize(size_t byteCount) { return (byteCount + 2) / 3 * 4; }

    static std::string Encode(std::string_view bytes);
    // Replaces the contents of `out` (its capacity is reused).
    static void EncodeInto(std::string_view bytes, std::string& out);

    // Replaces the contents of `out` with the decoded bytes. Fails on a length that is not a multiple
    // of 4, a character outside the alphabet, misplaced or excess padding, or non-zero padding bits;
    // `reason` (when given) then says which, and `out` is left unspecified.
    static bool Decode(std::string_view text, std::string& out, std::string* reason = nullptr);
    static std::optional<std::string> Decode(std::string_view text);
};

}  // namespace Wire
