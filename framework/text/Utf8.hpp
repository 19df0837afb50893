#pragma once
// UTF-8 walking for the text helpers: player names and phrases are Cyrillic as often as Latin.
#include <cstddef>
#include <string>
#include <string_view>

class Utf8 {
public:
    // Marks a byte that does not start a well-formed sequence (it counts as one character of one byte).
    static constexpr char32_t INVALID = 0xFFFFFFFF;

    struct CodePoint {
        char32_t value;
        std::size_t size;
    };

    // The code point that starts at byte `pos` (pos < text.size()).
    static CodePoint Decode(std::string_view text, std::size_t pos);
    static void Append(std::string& out, char32_t codePoint);
    static std::size_t Length(std::string_view text);
    // The first `count` characters.
    static std::string_view Prefix(std::string_view text, std::size_t count);
    // Lower case for Latin and Cyrillic letters; everything else, malformed bytes included, is copied.
    static std::string ToLower(std::string_view text);
    static char32_t ToLower(char32_t codePoint);
    // The characters that the whitespace class of regular expressions matches.
    static bool IsWhitespace(char32_t codePoint);
};
