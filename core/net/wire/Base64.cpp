/*
 * Turns bytes into Base64 text and back with constant lookup tables. Encoding maps three bytes at
 * a time to four characters and pads the one or two left over. Decoding sizes the output from the
 * trailing padding, runs every group of four but the last through a loop that admits no padding,
 * then checks the last group character by character. The overloads that return a string wrap the
 * ones that fill the caller's.
 */
#include "core/net/wire/Base64.hpp"

#include <array>
#include <cstdint>

namespace Wire {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Both markers have the top two bits set, which no value from 0 to 63 has, so one mask test finds
// either.
constexpr uint8_t kInvalid = 0xFF;
constexpr uint8_t kPad = 0xFE;

constexpr std::array<uint8_t, 256> MakeDecodeTable() {
    std::array<uint8_t, 256> table{};
    for (auto& entry : table) {
        entry = kInvalid;
    }
    for (uint8_t i = 0; i < 64; ++i) {
        table[static_cast<unsigned char>(kAlphabet[i])] = i;
    }
    table[static_cast<unsigned char>('=')] = kPad;
    return table;
}

constexpr std::array<uint8_t, 256> kDecode = MakeDecodeTable();

// The result is false in every case, so a decoding step can report and leave in one statement.
bool Fail(std::string* reason, std::string text) {
    if (reason) {
        *reason = std::move(text);
    }
    return false;
}

}  // namespace

std::string Base64::Encode(std::string_view bytes) {
    std::string out;
    EncodeInto(bytes, out);
    return out;
}

void Base64::EncodeInto(std::string_view bytes, std::string& out) {
    // The size must be exact before the first write, because the code below stores through a raw
    // pointer with no bounds check. The input must not view out's own buffer, which is resized and
    // overwritten here.
    out.resize(EncodedSize(bytes.size()));
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t whole = bytes.size() / 3 * 3;
    char* dst = out.data();
    for (size_t i = 0; i < whole; i += 3) {
        const uint32_t v = (uint32_t{in[i]} << 16) | (uint32_t{in[i + 1]} << 8) | in[i + 2];
        *dst++ = kAlphabet[(v >> 18) & 63];
        *dst++ = kAlphabet[(v >> 12) & 63];
        *dst++ = kAlphabet[(v >> 6) & 63];
        *dst++ = kAlphabet[v & 63];
    }
    const size_t rest = bytes.size() - whole;
    if (rest == 1) {
        const uint32_t v = uint32_t{in[whole]} << 16;
        *dst++ = kAlphabet[(v >> 18) & 63];
        *dst++ = kAlphabet[(v >> 12) & 63];
        *dst++ = '=';
        *dst++ = '=';
    } else if (rest == 2) {
        const uint32_t v = (uint32_t{in[whole]} << 16) | (uint32_t{in[whole + 1]} << 8);
        *dst++ = kAlphabet[(v >> 18) & 63];
        *dst++ = kAlphabet[(v >> 12) & 63];
        *dst++ = kAlphabet[(v >> 6) & 63];
        *dst++ = '=';
    }
}

bool Base64::Decode(std::string_view text, std::string& out, std::string* reason) {
    out.clear();
    if (text.size() % 4 != 0) {
        return Fail(reason, "Base64 length " + std::to_string(text.size()) + " is not a multiple of 4");
    }
    if (text.empty()) {
        return true;
    }
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t padding = 0;
    // Reading in[n - 2] is in range since n is at least 4 here. "TQ==" has padding 2, so the
    // output is 4 / 4 * 3 - 2 = 1 byte.
    if (in[n - 1] == '=') {
        padding = in[n - 2] == '=' ? 2 : 1;
    }
    out.resize(n / 4 * 3 - padding);
    char* dst = out.data();
    const size_t bodyEnd = n - 4;  // the last quantum is handled apart because of padding
    for (size_t i = 0; i < bodyEnd; i += 4) {
        const uint8_t a = kDecode[in[i]], b = kDecode[in[i + 1]], c = kDecode[in[i + 2]],
                      d = kDecode[in[i + 3]];
        // True when at least one of the four is a marker; the inner loop then finds the first one
        // and reports its offset.
        if ((a | b | c | d) & 0xC0) {
            for (size_t k = i; k < i + 4; ++k) {
                if (kDecode[in[k]] == kPad) {
                    return Fail(reason, "Base64 padding before the end at offset " + std::to_string(k));
                }
                if (kDecode[in[k]] == kInvalid) {
                    return Fail(reason, "Base64 invalid character at offset " + std::to_string(k));
                }
            }
        }
        const uint32_t v = (uint32_t{a} << 18) | (uint32_t{b} << 12) | (uint32_t{c} << 6) | d;
        *dst++ = static_cast<char>(v >> 16);
        *dst++ = static_cast<char>(v >> 8);
        *dst++ = static_cast<char>(v);
    }
    uint8_t last[4];
    for (size_t k = 0; k < 4; ++k) {
        last[k] = kDecode[in[bodyEnd + k]];
        const bool padAllowed = k >= 4 - padding;
        if (last[k] == kInvalid) {
            return Fail(reason, "Base64 invalid character at offset " + std::to_string(bodyEnd + k));
        }
        // A pad must stand exactly where the trailing count put it: "A=AA" counts no padding, so
        // its '=' at offset 1 is refused, and "====" fails at offset 0.
        if ((last[k] == kPad) != padAllowed) {
            return Fail(reason, "Base64 misplaced padding at offset " + std::to_string(bodyEnd + k));
        }
        if (last[k] == kPad) {
            last[k] = 0;
        }
    }
    // "TQ==" gives 19 << 18 | 16 << 12 = 0x4D0000, the single byte 0x4D; "TR==" gives 0x4D1000,
    // whose dropped bits are not zero, so it is refused.
    const uint32_t v =
        (uint32_t{last[0]} << 18) | (uint32_t{last[1]} << 12) | (uint32_t{last[2]} << 6) | last[3];
    // Bits that padding drops must be zero, or two different texts would decode to the same bytes.
    if ((padding == 2 && (v & 0xFFFF) != 0) || (padding == 1 && (v & 0xFF) != 0)) {
        return Fail(reason, "Base64 non-zero padding bits");
    }
    *dst++ = static_cast<char>(v >> 16);
    if (padding < 2) {
        *dst++ = static_cast<char>(v >> 8);
    }
    if (padding < 1) {
        *dst++ = static_cast<char>(v);
    }
    return true;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
    std::string out;
    if (!Decode(text, out)) {
        return std::nullopt;
    }
    return out;
}

}  // namespace Wire
