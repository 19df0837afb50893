/*
 * Reads, measures and writes UTF-8 one code point at a time. Length, Prefix and the text form of
 * ToLower all advance by the size that Decode reports; it is at least 1 even for a malformed byte,
 * so these walks end on any input and agree on where characters begin. Letter case comes from
 * fixed code point ranges, so the locale plays no part.
 */
#include "framework/text/Utf8.hpp"

namespace {

bool IsContinuation(unsigned char byte) {
    // Continuation bytes have the bit form 10xxxxxx; the lower six bits carry data.
    return (byte & 0xC0) == 0x80;
}

}  // namespace

Utf8::CodePoint Utf8::Decode(std::string_view text, std::size_t pos) {
    // Read without a bounds check, so pos must already lie inside the text.
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        return {lead, 1};
    }
    std::size_t size = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    // The high bits of the lead byte give the sequence length, the rest the first data bits.
    // minimum is the smallest value that needs this length; it exposes overlong forms such as C0
    // 80, which would decode to 0.
    if ((lead & 0xE0) == 0xC0) {
        size = 2;
        value = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        size = 3;
        value = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        size = 4;
        value = lead & 0x07;
        minimum = 0x10000;
    } else {
        // A continuation byte without a lead, or a byte from F8 up.
        return {INVALID, 1};
    }
    // Must come before the loop, which reads size - 1 more bytes. Only one byte is reported as
    // consumed, so the bytes after it are decoded on their own.
    if (pos + size > text.size()) {
        return {INVALID, 1};
    }
    for (std::size_t i = 1; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(text[pos + i]);
        if (!IsContinuation(byte)) {
            return {INVALID, 1};
        }
        // Each byte adds six bits: D0 96 gives 0x10, then 0x10 << 6 | 0x16 = 0x416, the letter Ж.
        value = (value << 6) | (byte & 0x3F);
    }
    // Overlong forms, surrogates and values past the last plane are not characters.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return {INVALID, 1};
    }
    return {value, size};
}

// Values above 0x10FFFF, INVALID among them, match no branch and append nothing.
void Utf8::Append(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint <= 0x10FFFF) {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

std::size_t Utf8::Length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += Decode(text, pos).size) {
        ++count;
    }
    return count;
}

// Moves by whole sequences, so a character is never cut in half. The result views the caller's
// memory and must not outlive it; a count beyond the length gives the whole text.
std::string_view Utf8::Prefix(std::string_view text, std::size_t count) {
    std::size_t pos = 0;
    for (; pos < text.size() && count > 0; --count) {
        pos += Decode(text, pos).size;
    }
    return text.substr(0, pos);
}

char32_t Utf8::ToLower(char32_t c) {
    if (c >= U'A' && c <= U'Z') {
        return c + 0x20;
    }
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) {  // Latin-1 capitals, without the multiplication sign
        return c + 0x20;
    }
    if (c >= 0x0410 && c <= 0x042F) {  // А to Я
        return c + 0x20;
    }
    // These capitals lie 0x50 before their small letters: Ё 0x0401 becomes ё 0x0451.
    if (c >= 0x0400 && c <= 0x040F) {  // Ѐ to Џ, Ё among them
        return c + 0x50;
    }
    // Cyrillic supplement letters come in capital/small pairs.
    if (((c >= 0x0460 && c <= 0x0481) || (c >= 0x048A && c <= 0x04BF) || (c >= 0x04D0 && c <= 0x052F)) &&
        c % 2 == 0) {
        return c + 1;
    }
    // In this stretch the capitals are the odd values, so 0x04C1 becomes 0x04C2.
    if (c >= 0x04C1 && c <= 0x04CE && c % 2 == 1) {
        return c + 1;
    }
    // The small form of this letter is not next to it but at the end of the stretch above, which
    // is why the pairs there start on an odd value.
    if (c == 0x04C0) {
        return 0x04CF;
    }
    return c;
}

std::string Utf8::ToLower(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const CodePoint cp = Decode(text, pos);
        // The raw byte is copied here because Append would drop INVALID and the byte would be
        // lost.
        if (cp.value == INVALID) {
            result.push_back(text[pos]);
        } else {
            Append(result, ToLower(cp.value));
        }
        pos += cp.size;
    }
    return result;
}

bool Utf8::IsWhitespace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}
