/*
 * Turns a format string and its arguments into text by appending to the caller's buffer. Append
 * scans for braces and hands each placeholder body to AppendItem, which picks the argument, has
 * AppendValue render it and then pads the result. AppendValue tries the specifier as a D form,
 * then as a custom pattern, then falls back to plain output. Floats, and integers under a custom
 * pattern, first become a Decimal, so that rounding and layout work on decimal digits instead of
 * binary values. The helpers keep no state between calls.
 */
#include "framework/text/CompositeFormat.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "framework/text/Utf8.hpp"

namespace {

// Significant digits that custom patterns start from, and the longest plain form before the
// exponent form takes over.
constexpr int DOUBLE_PRECISION = 15;
constexpr int FLOAT_PRECISION = 7;
// Wider padding is a typo in a template, not a layout.
constexpr int MAX_ALIGNMENT = 1000;

// A number as decimal digits: value = 0.digits * 10^scale.
struct Decimal {
    // Digit characters without a terminator; only the first count of them are valid. 1234.5 is
    // held as "12345" with scale 4, and 0.05 as "5" with scale -1.
    char digits[40];
    // Zero is represented by no digits at all, which is why the formatting code tests count and
    // not the characters.
    int count = 0;
    int scale = 0;
    bool negative = false;
};

// Reads std::to_chars scientific output, so "1.2345e+03" becomes digits "12345" and scale 4. The
// minus sign is skipped here because FloatingDigits takes the sign from the value itself. The
// input must be finite: the letters of "inf" or "nan" would be stored as digits.
void ParseScientific(const char* begin, const char* end, Decimal& number) {
    const char* p = begin;
    if (p < end && *p == '-') {
        ++p;
    }
    for (; p < end && *p != 'e'; ++p) {
        if (*p != '.' && number.count < static_cast<int>(sizeof(number.digits))) {
            number.digits[number.count++] = *p;
        }
    }
    int exponent = 0;
    if (p < end) {
        ++p;
        // std::from_chars accepts a minus but rejects a leading plus, so the plus has to be
        // stepped over or the exponent would stay 0.
        if (p < end && *p == '+') {
            ++p;
        }
        std::from_chars(p, end, exponent);
    }
    // Scientific form has one digit before the point while Decimal has none, hence the extra one:
    // 5e-02 is 0.5 * 10^-1.
    number.scale = exponent + 1;
    // Trailing zeros carry no value, since scale alone fixes the magnitude. Dropping them also
    // reduces zero to an empty digit list.
    while (number.count > 0 && number.digits[number.count - 1] == '0') {
        --number.count;
    }
    if (number.count == 0) {
        number.scale = 0;
    }
}

// Shortest digits that read back as the same value; precision > 0 rounds to that many digits instead.
Decimal FloatingDigits(double value, bool single, int precision) {
    Decimal number;
    number.negative = std::signbit(value);
    char buffer[64];
    std::to_chars_result result;
    if (single) {
        // Narrowing recovers the original float exactly. Shortest digits must be found at float
        // width: 0.1f gives "1", whereas the widened double would give 0.10000000149011612.
        const auto f = static_cast<float>(value);
        // In scientific form the precision argument counts digits after the point, so one less
        // than the wanted significant digits is passed.
        result = precision > 0
                     ? std::to_chars(buffer, buffer + sizeof(buffer), f, std::chars_format::scientific,
                                     precision - 1)
                     : std::to_chars(buffer, buffer + sizeof(buffer), f, std::chars_format::scientific);
    } else {
        result = precision > 0
                     ? std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::scientific,
                                     precision - 1)
                     : std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::scientific);
    }
    ParseScientific(buffer, result.ptr, number);
    return number;
}

// The digits are written straight into the Decimal, whose 40 characters easily hold the 20 of the
// largest 64-bit value. Trailing zeros stay, so 1200 has count 4 and scale 4 until RoundDecimal
// trims it.
Decimal IntegerDigits(uint64_t magnitude, bool negative) {
    Decimal number;
    number.negative = negative;
    const auto result = std::to_chars(number.digits, number.digits + sizeof(number.digits), magnitude);
    number.count = static_cast<int>(result.ptr - number.digits);
    number.scale = number.count;
    // std::to_chars writes "0" for zero; it is cleared to match the empty form that the floating
    // path produces.
    if (magnitude == 0) {
        number.count = 0;
        number.scale = 0;
    }
    return number;
}

// Returns true once it has written the text, telling the caller to stop. It has to run before
// FloatingDigits, which can only parse finite values. The sign of a NaN is not shown.
bool AppendNonFinite(std::string& out, double value) {
    if (std::isnan(value)) {
        out += "NaN";
        return true;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-Infinity" : "Infinity";
        return true;
    }
    return false;
}

void AppendUnsigned(std::string& out, uint64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    out.append(buffer, result.ptr);
}

void AppendSigned(std::string& out, int64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    out.append(buffer, result.ptr);
}

// Plain floats: positional up to the type's precision, then d.dddE+XX.
void AppendGeneral(std::string& out, double value, bool single) {
    if (AppendNonFinite(out, value)) {
        return;
    }
    const Decimal number = FloatingDigits(value, single, 0);
    // Negative zero also ends here, before the sign is written, so it shows as "0".
    if (number.count == 0) {
        out += '0';
        return;
    }
    if (number.negative) {
        out += '-';
    }
    // Shortest digits can outnumber the usual precision, up to 9 for a float. Taking the larger
    // count keeps 16777216f positional, while 1e7f, with one digit and scale 8, becomes "1E+07".
    const int maxDigits = std::max(number.count, single ? FLOAT_PRECISION : DOUBLE_PRECISION);
    // The lower bound keeps 0.0001 (scale -3) positional and turns 0.00001 (scale -4) into
    // "1E-05".
    if (number.scale > maxDigits || number.scale < -3) {
        out += number.digits[0];
        if (number.count > 1) {
            out += '.';
            out.append(number.digits + 1, number.count - 1);
        }
        const int exponent = number.scale - 1;
        out += exponent < 0 ? "E-" : "E+";
        const int magnitude = std::abs(exponent);
        // The exponent shows at least two digits.
        if (magnitude < 10) {
            out += '0';
        }
        AppendSigned(out, magnitude);
        return;
    }
    // Values below one: the negated scale is the number of zeros after the point, so 0.05 with
    // scale -1 gets one zero before its 5.
    if (number.scale <= 0) {
        out += "0.";
        out.append(static_cast<size_t>(-number.scale), '0');
        out.append(number.digits, number.count);
        return;
    }
    // Positions past the stored digits are zeros that were trimmed earlier: 1200.0 holds only "12"
    // with scale 4.
    for (int i = 0; i < number.scale; ++i) {
        out += i < number.count ? number.digits[i] : '0';
    }
    if (number.count > number.scale) {
        out += '.';
        out.append(number.digits + number.scale, number.count - number.scale);
    }
}

void AppendPlain(std::string& out, const FormatArg& value) {
    switch (value.kind()) {
        case FormatArg::Kind::INT:
            AppendSigned(out, value.intValue());
            break;
        case FormatArg::Kind::UINT:
            AppendUnsigned(out, value.uintValue());
            break;
        case FormatArg::Kind::FLOAT:
            AppendGeneral(out, value.doubleValue(), true);
            break;
        case FormatArg::Kind::DOUBLE:
            AppendGeneral(out, value.doubleValue(), false);
            break;
        case FormatArg::Kind::TEXT:
            out += value.textValue();
            break;
        case FormatArg::Kind::BOOL:
            out += value.boolValue() ? "True" : "False";
            break;
    }
}

// "D" or "Dn"; returns false for anything else.
bool ParseDecimalSpecifier(std::string_view specifier, int& minDigits) {
    // The length limit leaves at most nine digits after the letter, so minDigits cannot exceed
    // 999999999 and the multiplication below cannot overflow an int.
    if (specifier.empty() || (specifier[0] != 'D' && specifier[0] != 'd') || specifier.size() > 10) {
        return false;
    }
    minDigits = 0;
    for (char c : specifier.substr(1)) {
        if (c < '0' || c > '9') {
            return false;
        }
        minDigits = minDigits * 10 + (c - '0');
    }
    return true;
}

// Pads with leading zeros to minDigits. The sign is not counted, so -5 with D3 gives "-005".
void AppendDecimal(std::string& out, const FormatArg& value, int minDigits) {
    bool negative = false;
    uint64_t magnitude = 0;
    if (value.kind() == FormatArg::Kind::INT) {
        negative = value.intValue() < 0;
        // Negating in unsigned arithmetic is defined even for the lowest 64-bit value, whose
        // magnitude has no signed counterpart.
        magnitude =
            negative ? 0 - static_cast<uint64_t>(value.intValue()) : static_cast<uint64_t>(value.intValue());
    } else if (value.kind() == FormatArg::Kind::UINT) {
        magnitude = value.uintValue();
    } else {
        AppendPlain(out, value);  // D applies to integers only
        return;
    }
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), magnitude);
    const int count = static_cast<int>(result.ptr - buffer);
    if (negative) {
        out += '-';
    }
    if (minDigits > count) {
        out.append(static_cast<size_t>(minDigits - count), '0');
    }
    out.append(buffer, result.ptr);
}

// Digit limits read from a pattern such as "0.0#", which gives minInt 1, minFrac 1 and maxFrac 2.
// There is no upper limit for whole digits, as they are never cut.
struct CustomPattern {
    int minInt = 0;
    int minFrac = 0;
    int maxFrac = 0;
};

// Accepts only 0 and # around at most one dot; a second dot lands in the fraction and fails the
// placeholder test. Either side may be empty, but not both, so ".00" is valid and "." is not.
bool ParseCustomPattern(std::string_view specifier, CustomPattern& pattern) {
    const size_t dot = specifier.find('.');
    const std::string_view whole = specifier.substr(0, dot);
    const std::string_view fraction =
        dot == std::string_view::npos ? std::string_view() : specifier.substr(dot + 1);
    const auto isPlaceholder = [](char c) { return c == '0' || c == '#'; };
    if (whole.empty() && fraction.empty()) {
        return false;
    }
    if (!std::all_of(whole.begin(), whole.end(), isPlaceholder) ||
        !std::all_of(fraction.begin(), fraction.end(), isPlaceholder)) {
        return false;
    }
    // Every place from the first 0 to the dot is mandatory, even one written as #: "#00" needs two
    // whole digits.
    const size_t firstZero = whole.find('0');
    pattern.minInt = firstZero == std::string_view::npos ? 0 : static_cast<int>(whole.size() - firstZero);
    // Likewise, everything up to the last 0 is mandatory after the dot, so "0.#0" always shows two
    // decimals.
    const size_t lastZero = fraction.rfind('0');
    pattern.minFrac = lastZero == std::string_view::npos ? 0 : static_cast<int>(lastZero + 1);
    pattern.maxFrac = static_cast<int>(fraction.size());
    return true;
}

// Rounds half away from zero at `maxFrac` decimals, on the decimal digits.
void RoundDecimal(Decimal& number, int maxFrac) {
    // Index of the first digit to drop. For 2.345 at two decimals, scale 1 plus 2 gives 3, and the
    // 5 found there rounds the value up to 2.35.
    const int pos = number.scale + maxFrac;
    // The first dropped place lies among the zeros before the stored digits, so the value is below
    // half a unit: 0.04 at no decimals becomes zero.
    if (pos < 0) {
        number.count = 0;
    } else if (pos < number.count) {
        const bool up = number.digits[pos] >= '5';
        number.count = pos;
        if (up) {
            int i = pos - 1;
            // Nines carry into the digit before them and become zeros, which are dropped by
            // shortening count.
            while (i >= 0 && number.digits[i] == '9') {
                --i;
            }
            // The carry ran past the first digit, so the value becomes a single 1 one place
            // higher: 9.99 at one decimal turns into "1" with scale 2, which is 10. With pos 0 the
            // same branch rounds 0.5 up to 1.
            if (i < 0) {
                number.digits[0] = '1';
                number.count = 1;
                number.scale += 1;
            } else {
                ++number.digits[i];
                number.count = i + 1;
            }
        }
    }
    while (number.count > 0 && number.digits[number.count - 1] == '0') {
        --number.count;
    }
    if (number.count == 0) {
        number.scale = 0;
        number.negative = false;  // a value that rounds to zero shows no sign
    }
}

// Whole digits are padded to minInt and optional trailing zeros after the point are dropped. Zero
// has no digits of its own, so "0" prints "0" while "#" prints nothing.
void AppendCustom(std::string& out, const FormatArg& value, const CustomPattern& pattern) {
    Decimal number;
    switch (value.kind()) {
        case FormatArg::Kind::INT: {
            const int64_t v = value.intValue();
            number = IntegerDigits(v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v), v < 0);
            break;
        }
        case FormatArg::Kind::UINT:
            number = IntegerDigits(value.uintValue(), false);
            break;
        case FormatArg::Kind::FLOAT:
        case FormatArg::Kind::DOUBLE: {
            if (AppendNonFinite(out, value.doubleValue())) {
                return;
            }
            const bool single = value.kind() == FormatArg::Kind::FLOAT;
            // Rounding to 7 or 15 digits first removes binary noise: 1.005 is stored slightly low,
            // yet becomes exactly 1.005 here and then rounds to 1.01 at two decimals.
            number = FloatingDigits(value.doubleValue(), single, single ? FLOAT_PRECISION : DOUBLE_PRECISION);
            break;
        }
        default:
            AppendPlain(out, value);
            return;
    }
    RoundDecimal(number, pattern.maxFrac);
    // Reads zero outside the stored digits on both sides, which covers trimmed trailing zeros and
    // the zeros after the point in 0.05, where the index starts at -1.
    const auto digitAt = [&number](int index) {
        return index >= 0 && index < number.count ? number.digits[index] : '0';
    };
    if (number.negative) {
        out += '-';
    }
    const int wholeDigits = std::max(number.scale, 0);
    if (pattern.minInt > wholeDigits) {
        out.append(static_cast<size_t>(pattern.minInt - wholeDigits), '0');
    }
    for (int i = 0; i < wholeDigits; ++i) {
        out += digitAt(i);
    }
    int fractionDigits = pattern.maxFrac;
    // Drops zeros from the right but stops at minFrac: 2.5 under "0.0##" goes from three decimals
    // to one.
    while (fractionDigits > pattern.minFrac && digitAt(number.scale + fractionDigits - 1) == '0') {
        --fractionDigits;
    }
    if (fractionDigits > 0) {
        out += '.';
        for (int i = 0; i < fractionDigits; ++i) {
            out += digitAt(number.scale + i);
        }
    }
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

// Surrounding spaces are allowed, but the rest must be consumed completely, so "1x" fails, as does
// a number too large for an int.
bool ParseInt(std::string_view text, int& value) {
    text = Trim(text);
    if (text.empty()) {
        return false;
    }
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// One placeholder body "index[,alignment][:specifier]"; false leaves it to the caller to copy as written.
bool AppendItem(std::string& out, std::string_view item, std::span<const FormatArg> args) {
    // The colon is located first, so a comma inside the specifier is not mistaken for an
    // alignment.
    const size_t colon = item.find(':');
    const std::string_view specifier =
        colon == std::string_view::npos ? std::string_view() : item.substr(colon + 1);
    const std::string_view head = item.substr(0, colon);
    const size_t comma = head.find(',');
    int index = 0;
    // Both failure returns come before anything is appended, which lets Append copy the
    // placeholder unchanged.
    if (!ParseInt(head.substr(0, comma), index) || index < 0 || static_cast<size_t>(index) >= args.size()) {
        return false;
    }
    int alignment = 0;
    if (comma != std::string_view::npos &&
        (!ParseInt(head.substr(comma + 1), alignment) || std::abs(alignment) > MAX_ALIGNMENT)) {
        return false;
    }
    // Remembers where this value begins, because out already holds the earlier text and only the
    // new part is measured and padded.
    const size_t start = out.size();
    CompositeFormat::AppendValue(out, args[static_cast<size_t>(index)], specifier);
    const size_t width = static_cast<size_t>(std::abs(alignment));
    // Measured with Utf8::Length instead of the byte count, as multi-byte characters would
    // otherwise receive too little padding.
    const size_t length = Utf8::Length(std::string_view(out).substr(start));
    if (length < width) {
        // Positive alignment pads on the left: 42 in "{0,5}" gets three spaces before it, and in
        // "{0,-5}" three after it.
        if (alignment > 0) {
            out.insert(start, width - length, ' ');
        } else {
            out.append(width - length, ' ');
        }
    }
    return true;
}

}  // namespace

void CompositeFormat::AppendValue(std::string& out, const FormatArg& value, std::string_view specifier) {
    if (specifier.empty() || value.kind() == FormatArg::Kind::TEXT || value.kind() == FormatArg::Kind::BOOL) {
        AppendPlain(out, value);
        return;
    }
    int minDigits = 0;
    if (ParseDecimalSpecifier(specifier, minDigits)) {
        AppendDecimal(out, value, minDigits);
        return;
    }
    CustomPattern pattern;
    if (ParseCustomPattern(specifier, pattern)) {
        AppendCustom(out, value, pattern);
        return;
    }
    AppendPlain(out, value);
}

// Works in one pass from left to right. Inserted values are not scanned again, so braces inside an
// argument appear as they are.
void CompositeFormat::Append(std::string& out, std::string_view format, std::span<const FormatArg> args) {
    size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c == '{') {
            // Doubled braces must be tested before looking for a placeholder, so that "{{0}}"
            // yields "{0}" and not a value.
            if (i + 1 < format.size() && format[i + 1] == '{') {
                out += '{';
                i += 2;
                continue;
            }
            const size_t close = format.find('}', i + 1);
            // Without a closing brace, the rest of the format is copied as written and scanning
            // ends.
            if (close == std::string_view::npos) {
                out += format.substr(i);
                return;
            }
            if (!AppendItem(out, format.substr(i + 1, close - i - 1), args)) {
                out += format.substr(i, close - i + 1);
            }
            i = close + 1;
        } else if (c == '}') {
            out += '}';
            // A lone closing brace is shown like a doubled one; only the number of characters
            // consumed differs.
            i += (i + 1 < format.size() && format[i + 1] == '}') ? 2 : 1;
        } else {
            // Copies the whole run up to the next brace in one step.
            const size_t next = format.find_first_of("{}", i);
            const size_t end = next == std::string_view::npos ? format.size() : next;
            out += format.substr(i, end - i);
            i = end;
        }
    }
}
