/*
 * Prepares news text for display: resolves backslash escapes in bodies, builds comment and vote
 * labels in Russian or English, and trims dates. UnescapeBody walks the input once, letting
 * ReadEscape interpret a backslash and Utf8::Decode read other characters, and both results pass
 * through AppendChecked. Malformed input does not stop the walk: a bad escape stays as literal
 * text and a bad byte becomes the replacement character.
 */
#include "communication/news/NewsTextUtils.hpp"

#include "engine/platform/Localization.hpp"
#include "framework/text/NumeralEndings.hpp"
#include "framework/text/Utf8.hpp"

#include <optional>

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

// Needs exactly count digits in either letter case; a shorter text or another character gives
// none. "4F" gives 4 * 16 + 15 = 79.
std::optional<char32_t> HexDigits(std::string_view text, std::size_t pos, std::size_t count) {
    if (pos + count > text.size()) {
        return std::nullopt;
    }
    char32_t value = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        const char c = text[i];
        int digit = 0;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            return std::nullopt;
        }
        value = value * 16 + static_cast<char32_t>(digit);
    }
    return value;
}

bool IsHighSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char32_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

void AppendChecked(std::string& out, char32_t c) {
    Utf8::Append(out, (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) ? REPLACEMENT : c);
}

// One escape at text[pos] == '\\': the code point and the bytes it takes, or none when it is malformed.
struct Escape {
    char32_t value;
    std::size_t size;
};
std::optional<Escape> ReadEscape(std::string_view text, std::size_t pos) {
    // A backslash at the very end of the text has nothing to escape, and the caller keeps it as it
    // is.
    if (pos + 1 >= text.size()) {
        return std::nullopt;
    }
    const char c = text[pos + 1];
    switch (c) {
        case 'n': return Escape{'\n', 2};
        case 't': return Escape{'\t', 2};
        case 'r': return Escape{'\r', 2};
        case 'f': return Escape{'\f', 2};
        case 'v': return Escape{'\v', 2};
        case 'a': return Escape{'\a', 2};
        case 'e': return Escape{0x1B, 2};
        case 'x': {
            const auto value = HexDigits(text, pos + 2, 2);
            return value ? std::optional<Escape>(Escape{*value, 4}) : std::nullopt;
        }
        case 'u': {
            const auto value = HexDigits(text, pos + 2, 4);
            if (!value) {
                return std::nullopt;
            }
            // A pair of \u escapes spells one code point beyond the basic plane.
            if (IsHighSurrogate(*value) && pos + 7 < text.size() && text[pos + 6] == '\\' &&
                text[pos + 7] == 'u') {
                const auto low = HexDigits(text, pos + 8, 4);
                if (low && IsLowSurrogate(*low)) {
                    return Escape{0x10000 + ((*value - 0xD800) << 10) + (*low - 0xDC00), 12};
                }
            }
            // A high surrogate without a matching low one also lands here. Only its own 6 bytes
            // are consumed, so whatever follows is read separately.
            return Escape{*value, 6};
        }
        case 'c': {
            if (pos + 2 >= text.size()) {
                return std::nullopt;
            }
            const char letter = text[pos + 2];
            if ((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z')) {
                // The low five bits give the control code and drop the letter case: both \cJ and
                // \cj give 10, a line feed.
                return Escape{static_cast<char32_t>((letter & 0x1F)), 3};
            }
            return std::nullopt;
        }
        default: break;
    }
    if (c >= '0' && c <= '7') {
        // Up to three octal digits, as many as there are.
        char32_t value = 0;
        std::size_t size = 1;
        // size includes the backslash, so the loop stops at 4 after three digits. \1012 gives 65,
        // the letter A, and leaves the 2 as plain text.
        while (size <= 3 && pos + size < text.size() && text[pos + size] >= '0' && text[pos + size] <= '7') {
            value = value * 8 + static_cast<char32_t>(text[pos + size] - '0');
            ++size;
        }
        return Escape{value, size};
    }
    // Converted to unsigned because char may be signed, and bytes from 0x80 up would then compare
    // as negative.
    const auto letter = static_cast<unsigned char>(c);
    if ((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z') || letter >= 0x80) {
        return std::nullopt;  // an escape of a letter that means nothing, or of a non-ASCII byte
    }
    return Escape{letter, 2};  // an escaped sign stands for itself
}

}  // namespace

std::string NewsTextUtils::UnescapeBody(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == '\\') {
            if (const auto escape = ReadEscape(text, pos)) {
                AppendChecked(out, escape->value);
                pos += escape->size;
                continue;
            }
            // Only the backslash is consumed, so an unknown escape such as \q comes out unchanged.
            out.push_back('\\');
            ++pos;
            continue;
        }
        const auto point = Utf8::Decode(text, pos);
        if (point.value == Utf8::INVALID) {
            Utf8::Append(out, REPLACEMENT);
        } else {
            AppendChecked(out, point.value);
        }
        // Steps at least one byte even when the decoder reports size 0, otherwise the loop would
        // never end.
        pos += point.size == 0 ? 1 : point.size;
    }
    return out;
}

bool NewsTextUtils::Russian() {
    return engine::Localization::Instance().GetLanguageName() == "Russian";
}

// The number appears only in Russian and only when it is not 1. The English label varies just
// between singular and plural.
std::string NewsTextUtils::PreviousCommentsLabel(std::int32_t n) {
    if (!Russian()) {
        return n == 1 ? "PREVIOUS COMMENT" : "PREVIOUS COMMENTS";
    }
    if (n == 1) {
        return "ПРЕДЫДУЩИЙ КОММЕНТАРИЙ";
    }
    // The three endings serve counts such as 1, 2 and 5, and the adjective and the noun are chosen
    // separately from the same n. For 3 the label reads "ПРЕДЫДУЩИЕ 3 КОММЕНТАРИЯ".
    const NumeralEndings previous("ПРЕДЫДУЩИ", "Й", "Е", "Е");
    const NumeralEndings comments("КОММЕНТАРИ", "Й", "Я", "ЕВ");
    return previous.PutWord(n) + " " + std::to_string(n) + " " + comments.PutWord(n);
}

std::string NewsTextUtils::VotesLine(std::int32_t n) {
    const std::string number = "<b>" + std::to_string(n) + "</b>";
    if (!Russian()) {
        return "<color=#FFA523FF>" + number + "</color> " + (n == 1 ? "person" : "people");
    }
    // The verb and the noun both agree with the count: "Проголосовал 1 человек", "Проголосовало 3
    // человека", "Проголосовало 5 человек".
    const NumeralEndings voted("Проголосовал", "", "о", "о");
    const NumeralEndings people("человек", "", "а", "");
    return voted.PutWord(n) + " <color=#FFA523FF>" + number + "</color> " + people.PutWord(n);
}

std::string NewsTextUtils::CommentDate(std::string_view date) {
    // Drops a trailing ".0", so "10:15:00.0" becomes "10:15:00", while an ending such as ".50"
    // stays. The length is tested first because size() - 2 would wrap around on a shorter text and
    // make substr throw.
    if (date.size() >= 2 && date.substr(date.size() - 2) == ".0") {
        date.remove_suffix(2);
    }
    return std::string(date);
}
