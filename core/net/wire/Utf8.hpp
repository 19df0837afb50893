#pragma once
// Strict UTF-8 validation: no overlong forms, no surrogates, nothing above U+10FFFF.
#include <cstddef>
#include <optional>
#include <string_view>

namespace Wire {

class Utf8 {
public:
    static bool IsValid(std::string_view bytes) { return !FindInvalid(bytes).has_value(); }
    // Offset of the first byte that does not start a well-formed sequence, none when all are valid.
    static std::optional<size_t> FindInvalid(std::string_view bytes);
};

}  // namespace Wire
