#pragma once
// Text helpers shared by every screen: short numbers with K and M, time and date texts, nickname
// shortening, digit grouping and the input filters. Numbers always use a dot as decimal separator.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/text/FormatArg.hpp"

class Utils {
public:
    enum class SHORTEN_NUMBER_FORMAT {
        WITHOUT_FORMAT = 0,    // the number's plain text
        INT = 1,               // "{0:0}"
        FLOAT_TWO_DIGITS = 2,  // "{0:0.##}"
        FLOAT_ONE_DIGIT = 3,   // "{0:0.#}"
    };

    // Negative numbers give the empty text; up to 99,999 the number itself, then thousands with "K" up to
    // 999,999, then millions with "M". The text form returns a text that is not a 64-bit integer unchanged.
    static std::string ShortenLargeNumber(int number, SHORTEN_NUMBER_FORMAT format);
    static std::string ShortenLargeNumber(int64_t number, SHORTEN_NUMBER_FORMAT format);
    static std::string ShortenLargeNumber(std::string_view number, SHORTEN_NUMBER_FORMAT format);
    // An unknown format value gives the empty text.
    static std::string FormatNumber(float value, SHORTEN_NUMBER_FORMAT format);
    // Chosen by the length of the amount's decimal text: 1234, 12.3K, 123K, 1.23M, 12.3M, 123M.
    static std::string ShortenStuffAmount(int64_t amount);

    // "hh:mm:ss" with hours not wrapped at a day; zero or less gives "00:00:00".
    static std::string FormatDate(int64_t milliseconds);
    // "hh:mm:ss" of a span of 100 ns ticks, hours not wrapped at a day; a negative span reads as zero.
    static std::string GetHoursTimeString(int64_t ticks);
    // "2019-05-21 13:45:30.0" becomes "21.05.19 13:45"; a text of another shape is logged and returned as is.
    static std::string DateAndTimeFormat(std::string_view date);

    // Longer than `max` characters: the first max - 2 and "...".
    static std::string ShortenNickname(std::string_view nickname, int max);
    // Digits grouped from the right: 1234567, " ", 3 gives "1 234 567"; a sign stays outside the groups.
    static std::string MakeStringWithGaps(int64_t value, std::string_view gap, int partLength);
    // The composite format ("{0}", "{0:D2}", "{0:0.##}") filled with the value.
    static std::string Format(const FormatArg& value, std::string_view format);
    // True for none, "", "null" and "\"null\"": what the server sends for an absent record.
    static bool IsEmptyResponseStr(std::optional<std::string_view> text);

    // Input filters. RegexSingleLine keeps Latin letters, the Cyrillic letters А-Я and а-я (not Ё/ё), digits,
    // the blank, # & _ $ + ( ) / * ' : ; ! ? . , % = ^ ~ - @ and "; RegexAllowNewLine also keeps line feeds.
    static std::string RegexSingleLine(std::string_view text);
    static std::string RegexAllowNewLine(std::string_view text);
    // Every run of two or more whitespace characters becomes its first character.
    static std::string RegexReplaceMultipleWhitespaces(std::string_view text);
};
