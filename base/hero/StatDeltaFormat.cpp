/*
 * Parses a signed change strictly and wraps it in colour markup, with ChangeText relying on
 * WholeNumber to reject bad text.
 */
#include "base/hero/StatDeltaFormat.hpp"

#include <charconv>

std::optional<std::int64_t> StatDeltaFormat::WholeNumber(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // from_chars takes a minus but no plus, so without this check "+-5" would pass as -5.
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::string> StatDeltaFormat::ChangeText(std::string_view deltaValue, std::string_view color) {
    const auto delta = WholeNumber(deltaValue);
    if (!delta || *delta == 0) {
        return std::nullopt;
    }
    // Reuses the digits as written, so the lowest 64-bit value needs no negation, which would
    // overflow.
    std::string_view digits = deltaValue;
    if (digits.front() == '+' || digits.front() == '-') {
        digits.remove_prefix(1);
    }
    std::string text = " <color=";
    text += color;
    text += ">(";
    text += *delta > 0 ? '+' : '-';
    text += digits;
    text += ")</color>";
    return text;
}
