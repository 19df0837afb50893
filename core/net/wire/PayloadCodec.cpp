/*
 * Layers a UTF-8 check on Base64: encoding passes straight through without checking the text,
 * while decoding undoes the Base64 first and then validates the bytes.
 */
#include "core/net/wire/PayloadCodec.hpp"

#include "core/net/wire/Base64.hpp"
#include "core/net/wire/Utf8.hpp"

namespace Wire {

std::string PayloadCodec::Encode(std::string_view text) {
    return Base64::Encode(text);
}

void PayloadCodec::EncodeInto(std::string_view text, std::string& payload) {
    Base64::EncodeInto(text, payload);
}

bool PayloadCodec::Decode(std::string_view payload, std::string& text, std::string* reason) {
    if (!Base64::Decode(payload, text, reason)) {
        return false;
    }
    // The decoded bytes are already in text by now, so it holds them even when this check fails.
    if (auto bad = Utf8::FindInvalid(text)) {
        if (reason) {
            *reason = "decoded payload is not valid UTF-8 at byte " + std::to_string(*bad);
        }
        return false;
    }
    return true;
}

std::optional<std::string> PayloadCodec::Decode(std::string_view payload) {
    std::string text;
    if (!Decode(payload, text)) {
        return std::nullopt;
    }
    return text;
}

}  // namespace Wire
