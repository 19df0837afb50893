/*
 * Copies the text byte by byte, which suits UTF-8: no multi-byte character contains the byte of
 * "<".
 */
#include "world/province/ProvinceNames.hpp"

std::string ProvinceNames::EscapeRichText(std::string_view text) {
    static constexpr std::string_view ZERO_WIDTH_SPACE = "\xE2\x80\x8B";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        out += c;
        if (c == '<') {
            out += ZERO_WIDTH_SPACE;
        }
    }
    return out;
}
