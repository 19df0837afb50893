/*
 * Turns numbers, times, dates and typed text into strings for display, without keeping any state
 * between calls. The shortening methods choose a divisor and a suffix and leave the digits to
 * FormatNumber, which, like the clock texts, relies on CompositeFormat. Nicknames and typed text
 * are walked with Utf8, so limits and filters work on characters, not bytes. Number or date text
 * that cannot be read comes back unchanged instead of raising an error.
 */
#include "framework/text/Utils.hpp"

#include <charconv>
#include <cmath>
#include <vector>

#include "engine/log/Log.hpp"
#include "framework/text/CompositeFormat.hpp"
#include "framework/text/TimeSpan.hpp"
#include "framework/text/Utf8.hpp"

namespace {

constexpr std::string_view HOURS_MINUTES_SECONDS = "{0:D2}:{1:D2}:{2:D2}";

bool IsAsciiWhitespace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view TrimAscii(std::string_view text) {
    while (!text.empty() && IsAsciiWhitespace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsAsciiWhitespace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Accepts a decimal integer with an optional sign and ASCII whitespace around it. Empty text,
// trailing characters and values outside 64 bits give nullopt.
std::optional<int64_t> ParseInt64(std::string_view text) {
    text = TrimAscii(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // std::from_chars takes no plus sign, so it is removed by hand. A digit must follow, or
        // "+-5" would be read as -5.
        if (text.empty() || text.front() < '0' || text.front() > '9') {
            return std::nullopt;
        }
    }
    int64_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end pointer must reach the end of the text: "12a" parses as 12 but stops early and is
    // refused.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// Empty parts are kept, so "a--b" split at '-' gives "a", "" and "b", and an empty text gives one
// empty part. The parts view the caller's text.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t found = text.find(separator, start);
        parts.push_back(
            text.substr(start, found == std::string_view::npos ? std::string_view::npos : found - start));
        if (found == std::string_view::npos) {
            return parts;
        }
        start = found + 1;
    }
}

bool IsAllowedInput(char32_t c, bool allowNewLine) {
    if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9')) {
        return true;
    }
    if (c >= U'А' && c <= U'я') {  // А-Я and а-я are adjacent; Ё and ё lie outside
        return true;
    }
    if (c == U'\n') {
        return allowNewLine;
    }
    // The range test has to come before the cast: narrowed to a char, U+0123 would become 0x23 and
    // pass as '#'.
    return c < 0x80 &&
           std::string_view(" #&_$+()/*':;!?.,%=^~-@\"").find(static_cast<char>(c)) != std::string_view::npos;
}

std::string FilterInput(std::string_view text, bool allowNewLine) {
    std::string result;
    result.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        const Utf8::CodePoint cp = Utf8::Decode(text, pos);
        // Malformed bytes are dropped along with the characters that are not allowed; the kept
        // ones are copied from the source without encoding them again.
        if (cp.value != Utf8::INVALID && IsAllowedInput(cp.value, allowNewLine)) {
            result.append(text.substr(pos, cp.size));
        }
        pos += cp.size;
    }
    return result;
}

}  // namespace

std::string Utils::ShortenLargeNumber(int number, SHORTEN_NUMBER_FORMAT format) {
    return ShortenLargeNumber(static_cast<int64_t>(number), format);
}

std::string Utils::ShortenLargeNumber(int64_t number, SHORTEN_NUMBER_FORMAT format) {
    if (number < 0) {
        return {};
    }
    // A float holds whole numbers exactly up to 16,777,216, so the amounts shown in full, up to
    // 99,999, lose nothing here.
    const auto value = static_cast<float>(number);
    if (number <= 99'999) {
        return FormatNumber(value, format);
    }
    if (number <= 999'999) {
        return FormatNumber(value / 1000.0f, format) + "K";
    }
    return FormatNumber(value / 1'000'000.0f, format) + "M";
}

std::string Utils::ShortenLargeNumber(std::string_view number, SHORTEN_NUMBER_FORMAT format) {
    const std::optional<int64_t> parsed = ParseInt64(number);
    // Only unreadable text is echoed. A readable negative number follows the numeric form and
    // gives the empty text.
    return parsed ? ShortenLargeNumber(*parsed, format) : std::string(number);
}

std::string Utils::FormatNumber(float value, SHORTEN_NUMBER_FORMAT format) {
    switch (format) {
        case SHORTEN_NUMBER_FORMAT::WITHOUT_FORMAT:
            return CompositeFormat::Format("{0}", value);
        case SHORTEN_NUMBER_FORMAT::INT:
            return CompositeFormat::Format("{0:0}", value);
        case SHORTEN_NUMBER_FORMAT::FLOAT_TWO_DIGITS:
            return CompositeFormat::Format("{0:0.##}", value);
        case SHORTEN_NUMBER_FORMAT::FLOAT_ONE_DIGIT:
            return CompositeFormat::Format("{0:0.#}", value);
    }
    // Reached only when format holds a value outside the enumeration.
    return {};
}

std::string Utils::ShortenStuffAmount(int64_t amount) {
    char buffer[24];
    // std::to_chars writes no terminator, so the length comes from the end pointer. The longest
    // int64_t takes 20 characters with its sign, which fits the buffer.
    const auto length = std::to_chars(buffer, buffer + sizeof(buffer), amount).ptr - buffer;
    const auto value = static_cast<double>(amount);
    if (length <= 4) {
        return FormatNumber(static_cast<float>(amount), SHORTEN_NUMBER_FORMAT::INT);
    }
    if (length == 5) {
        return FormatNumber(static_cast<float>(amount) / 1000.0f, SHORTEN_NUMBER_FORMAT::FLOAT_ONE_DIGIT) +
               "K";
    }
    if (length == 6) {
        // Rounded down before formatting, so 999,999 gives 999K and cannot reach 1000K.
        return FormatNumber(static_cast<float>(std::floor(value / 1000.0)), SHORTEN_NUMBER_FORMAT::INT) + "K";
    }
    if (length == 7) {
        return FormatNumber(static_cast<float>(amount) / 1'000'000.0f,
                            SHORTEN_NUMBER_FORMAT::FLOAT_TWO_DIGITS) +
               "M";
    }
    if (length == 8) {
        return FormatNumber(static_cast<float>(amount) / 1'000'000.0f,
                            SHORTEN_NUMBER_FORMAT::FLOAT_ONE_DIGIT) +
               "M";
    }
    // Also rounded down: 123,999,999 gives 123M. There is no larger unit, so 1,500,000,000 gives
    // 1500M.
    return FormatNumber(static_cast<float>(std::floor(value / 1'000'000.0)), SHORTEN_NUMBER_FORMAT::INT) +
           "M";
}

std::string Utils::FormatDate(int64_t milliseconds) {
    if (milliseconds <= 0) {
        return "00:00:00";
    }
    // Minutes and seconds wrap at 60, hours do not: 90,061,000 ms gives 25, 1 and 1, shown as
    // "25:01:01".
    return CompositeFormat::Format(HOURS_MINUTES_SECONDS, milliseconds / 3'600'000,
                                   milliseconds / 60'000 % 60, milliseconds / 1000 % 60);
}

std::string Utils::GetHoursTimeString(int64_t ticks) {
    const TimeSpan span(ticks < 0 ? 0 : ticks);
    return CompositeFormat::Format(HOURS_MINUTES_SECONDS, span.WholeHours(), span.Minutes(), span.Seconds());
}

std::string Utils::DateAndTimeFormat(std::string_view date) {
    const size_t blank = date.find(' ');
    if (blank != std::string_view::npos) {
        const std::vector<std::string_view> day = Split(date.substr(0, blank), '-');
        std::string_view time = TrimAscii(date.substr(blank + 1));
        // The seconds are left out of the result, so this matters only for a time without them: in
        // "13:45.0" the ".0" would otherwise stay with the minutes.
        if (time.ends_with(".0")) {
            time.remove_suffix(2);
        }
        const std::vector<std::string_view> clock = Split(time, ':');
        // Protects the indexing below and makes sure that something is left of the year once its
        // first two characters are cut. The parts are rearranged as text; whether they are digits
        // is not checked.
        if (day.size() == 3 && day[0].size() > 2 && clock.size() >= 2) {
            std::string result;
            result.append(day[2]).append(".").append(day[1]).append(".").append(day[0].substr(2));
            result.append(" ").append(clock[0]).append(":").append(clock[1]);
            return result;
        }
    }
    engine::Log::Warning(fmt::format("Unexpected date and time text: {}", date));
    return std::string(date);
}

std::string Utils::ShortenNickname(std::string_view nickname, int max) {
    // The sign is tested first because a negative max cast to size_t would become huge, and every
    // nickname would count as short enough.
    if (max < 0 || Utf8::Length(nickname) > static_cast<size_t>(max)) {
        // With max 8, a nickname of nine characters keeps its first six. For a max of 2 or less
        // nothing is kept and only the dots remain.
        const size_t keep = max > 2 ? static_cast<size_t>(max - 2) : 0;
        return std::string(Utf8::Prefix(nickname, keep)) + "...";
    }
    return std::string(nickname);
}

std::string Utils::MakeStringWithGaps(int64_t value, std::string_view gap, int partLength) {
    char buffer[24];
    const std::string_view text(buffer, std::to_chars(buffer, buffer + sizeof(buffer), value).ptr);
    // The sign is set apart so that it does not count as a digit: grouped by 3 together with it,
    // -123456 would become "- 123 456" instead of "-123 456".
    const std::string_view sign = value < 0 ? text.substr(0, 1) : std::string_view();
    const std::string_view digits = text.substr(sign.size());
    if (partLength <= 0 || digits.size() <= static_cast<size_t>(partLength)) {
        return std::string(text);
    }
    const auto part = static_cast<size_t>(partLength);
    std::string result(sign);
    // The leading group takes the digits left over: 1234567 by 3 starts with "1", then come "234"
    // and "567". With a remainder of 0 it takes a full group, since an empty one would put a gap
    // in front of the number.
    size_t first = digits.size() % part;
    if (first == 0) {
        first = part;
    }
    result.append(digits.substr(0, first));
    for (size_t pos = first; pos < digits.size(); pos += part) {
        result.append(gap).append(digits.substr(pos, part));
    }
    return result;
}

std::string Utils::Format(const FormatArg& value, std::string_view format) {
    std::string out;
    // The value is passed in place as a list of one argument, so {0} is the only index a format
    // can use.
    CompositeFormat::Append(out, format, std::span<const FormatArg>(&value, 1));
    return out;
}

bool Utils::IsEmptyResponseStr(std::optional<std::string_view> text) {
    // The test for a missing value must stay first, as the others dereference the optional.
    return !text || text->empty() || *text == "null" || *text == "\"null\"";
}

std::string Utils::RegexSingleLine(std::string_view text) {
    return FilterInput(text, false);
}

std::string Utils::RegexAllowNewLine(std::string_view text) {
    return FilterInput(text, true);
}

std::string Utils::RegexReplaceMultipleWhitespaces(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    bool previousWhitespace = false;
    for (size_t pos = 0; pos < text.size();) {
        const Utf8::CodePoint cp = Utf8::Decode(text, pos);
        const bool whitespace = cp.value != Utf8::INVALID && Utf8::IsWhitespace(cp.value);
        // Only a whitespace character that follows another one is dropped, so a line feed followed
        // by blanks stays a line feed, and a single tab stays a tab. A malformed byte counts as no
        // whitespace and ends the run.
        if (!(whitespace && previousWhitespace)) {
            result.append(text.substr(pos, cp.size));
        }
        previousWhitespace = whitespace;
        pos += cp.size;
    }
    return result;
}
