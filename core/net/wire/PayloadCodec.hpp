#pragma once
// One envelope on the wire, both directions and both transports: the UTF-8 bytes of the text are
// written as Base64, and that Base64 text is the payload.
#include <optional>
#include <string>
#include <string_view>

namespace Wire {

class PayloadCodec {
public:
    static std::string Encode(std::string_view text);
    // Replaces the contents of `payload` (its capacity is reused).
    static void EncodeInto(std::string_view text, std::string& payload);

    // Replaces the contents of `text`. Fails when the payload is not strict Base64 or its bytes are not
    // valid UTF-8; `reason` (when given) then says why.
    static bool Decode(std::string_view payload, std::string& text, std::string* reason = nullptr);
    static std::optional<std::string> Decode(std::string_view payload);
};

}  // namespace Wire
