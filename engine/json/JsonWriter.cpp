/*
 * Appends JSON text to the end of a string the caller owns and keeps no state between calls.
 * Strings are cut into runs of plain bytes, copied whole, and other bytes, which are escaped
 * directly or decoded from UTF-8 and written as UTF-16 units. Whole documents are written by
 * recursion: AppendValue chooses by kind, and arrays and objects call it again for their contents,
 * so stack use grows with nesting depth.
 */
#include "engine/json/JsonWriter.hpp"

#include <array>
#include <cmath>

namespace engine::json {

namespace {

// True for bytes written as they are: printable ASCII except the quote and the backslash.
constexpr std::array<bool, 256> kPlain = [] {
    std::array<bool, 256> table{};
    // Entries outside this range keep the false they were initialised with, so control bytes, DEL
    // and everything from 0x80 up leave the fast path.
    for (int c = 32; c <= 126; ++c) {
        table[c] = c != '"' && c != '\\';
    }
    return table;
}();

constexpr char kHex[] = "0123456789ABCDEF";

void AppendUnit(std::string& out, char32_t unit) {
    const char text[6] = {'\\',
                          'u',
                          kHex[(unit >> 12) & 0xF],
                          kHex[(unit >> 8) & 0xF],
                          kHex[(unit >> 4) & 0xF],
                          kHex[unit & 0xF]};
    out.append(text, sizeof text);
}

void AppendAscii(std::string& out, unsigned char c) {
    switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            AppendUnit(out, c);
            break;
    }
}

// Decodes one UTF-8 sequence starting at a non-ASCII byte. A broken sequence yields U+FFFD and consumes its
// longest valid prefix (at least one byte), the way UTF-16 decoders replace bad input.
const unsigned char* DecodeOne(const unsigned char* p, const unsigned char* end, char32_t& codePoint) {
    const unsigned char lead = *p++;
    int continuation = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // C0 and C1 could start only overlong forms, so they end in the last branch together with
    // stray continuation bytes and F5 to FF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        continuation = 1;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        continuation = 2;
        codePoint = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF;  // no encoded surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        continuation = 3;
        codePoint = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;  // nothing above U+10FFFF
    } else {
        codePoint = 0xFFFD;
        return p;
    }
    for (int i = 0; i < continuation; ++i) {
        // The offending byte is not consumed, so the next call starts on it: E2 82 41 gives one
        // U+FFFD and then a plain A.
        if (p == end || *p < low || *p > high) {
            codePoint = 0xFFFD;
            return p;
        }
        codePoint = (codePoint << 6) | (*p & 0x3F);
        ++p;
        // The narrowed range applies to the first continuation byte only.
        low = 0x80;
        high = 0xBF;
    }
    return p;
}

template <class F>
void AppendFloating(std::string& out, F value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[32];
    // The longest double, such as -2.2250738585072014e-308, takes 24 characters, so the buffer
    // always suffices.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

}  // namespace

void JsonWriter::AppendString(std::string& out, std::string_view utf8) {
    // Room for the quotes and unescaped text; escapes make the string grow further.
    out.reserve(out.size() + utf8.size() + 2);
    out += '"';
    AppendEscaped(out, utf8);
    out += '"';
}

void JsonWriter::AppendEscaped(std::string& out, std::string_view utf8) {
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* const end = p + utf8.size();
    while (p != end) {
        const auto* run = p;
        while (p != end && kPlain[*p]) {
            ++p;
        }
        out.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(p - run));
        if (p == end) {
            break;
        }
        if (*p < 0x80) {
            AppendAscii(out, *p++);
            continue;
        }
        char32_t codePoint = 0;
        p = DecodeOne(p, end, codePoint);
        if (codePoint >= 0x10000) {
            codePoint -= 0x10000;
            AppendUnit(out, 0xD800 + (codePoint >> 10));
            AppendUnit(out, 0xDC00 + (codePoint & 0x3FF));
        } else {
            AppendUnit(out, codePoint);
        }
    }
}

void JsonWriter::AppendNumber(std::string& out, double value) {
    AppendFloating(out, value);
}

// Formatted as a float without widening, so 0.1f gives 0.1 and not 0.10000000149011612.
void JsonWriter::AppendNumber(std::string& out, float value) {
    AppendFloating(out, value);
}

void JsonWriter::AppendValue(std::string& out, const boost::json::value& value) {
    switch (value.kind()) {
        case boost::json::kind::null:
            AppendNull(out);
            break;
        case boost::json::kind::bool_:
            AppendBool(out, value.get_bool());
            break;
        case boost::json::kind::int64:
            AppendInteger(out, value.get_int64());
            break;
        case boost::json::kind::uint64:
            AppendInteger(out, value.get_uint64());
            break;
        case boost::json::kind::double_:
            // A whole number loses its point here: 1.0 is written as 1.
            AppendNumber(out, value.get_double());
            break;
        case boost::json::kind::string: {
            const auto& text = value.get_string();
            AppendString(out, std::string_view(text.data(), text.size()));
            break;
        }
        case boost::json::kind::array:
            AppendArray(out, value.get_array());
            break;
        case boost::json::kind::object:
            AppendObject(out, value.get_object());
            break;
    }
}

void JsonWriter::AppendArray(std::string& out, const boost::json::array& array) {
    out += '[';
    bool first = true;
    for (const auto& element : array) {
        // The comma goes before each element but the first, so an empty array gives [].
        if (!first) {
            out += ',';
        }
        first = false;
        AppendValue(out, element);
    }
    out += ']';
}

void JsonWriter::AppendObject(std::string& out, const boost::json::object& object) {
    out += '{';
    bool first = true;
    for (const auto& member : object) {
        if (!first) {
            out += ',';
        }
        first = false;
        // Keys are escaped like any other string, and members keep the object's iteration order.
        AppendString(out, std::string_view(member.key().data(), member.key().size()));
        out += ':';
        AppendValue(out, member.value());
    }
    out += '}';
}

}  // namespace engine::json
