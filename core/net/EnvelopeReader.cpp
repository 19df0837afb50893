#include "core/net/EnvelopeReader.hpp"

#include "core/net/wire/Utf8.hpp"

#include <bit>
#include <cstring>
#include <limits>

namespace EnvelopeReader {

namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighs = 0x8080808080808080ULL;

// The bytes of the word that end a plain run of a string: quotes, backslashes and control characters. The
// lowest set bit is exact (the tricks' false positives sit only above a true one), so on a little-endian
// machine it gives the first such byte.
std::uint64_t Stops(std::uint64_t word) {
    const auto zeroIn = [](std::uint64_t v) { return (v - kOnes) & ~v & kHighs; };
    const std::uint64_t control = (word - kOnes * 0x20) & ~word & kHighs;
    return zeroIn(word ^ (kOnes * '"')) | zeroIn(word ^ (kOnes * '\\')) | control;
}

bool EndsRun(unsigned char c) {
    return c == '"' || c == '\\' || c < 0x20;
}

class Reader {
public:
    explicit Reader(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    bool AtEnd() const { return p_ == end_; }

    void SkipSpace() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r')) {
            ++p_;
        }
    }

    bool Take(char c) {
        if (p_ == end_ || *p_ != c) {
            return false;
        }
        ++p_;
        return true;
    }

    // A key of plain ASCII letters, after its opening quote.
    bool Key(std::string_view& key) {
        const char* start = p_;
        while (p_ != end_ && ((*p_ >= 'a' && *p_ <= 'z') || (*p_ >= 'A' && *p_ <= 'Z'))) {
            ++p_;
        }
        key = std::string_view(start, static_cast<std::size_t>(p_ - start));
        return Take('"');
    }

    // An integer in int32 range: no '+', no leading zeros, no "-0", no fraction or exponent.
    bool Integer(std::int32_t& out) {
        const bool negative = Take('-');
        if (p_ == end_ || *p_ < '0' || *p_ > '9' || (*p_ == '0' && negative)) {
            return false;
        }
        std::int64_t value = 0;
        int digits = 0;
        if (*p_ == '0') {
            ++p_;
            digits = 1;
        } else {
            while (p_ != end_ && *p_ >= '0' && *p_ <= '9') {
                if (++digits > 10) {
                    return false;
                }
                value = value * 10 + (*p_ - '0');
                ++p_;
            }
        }
        if (p_ != end_ && (*p_ == '.' || *p_ == 'e' || *p_ == 'E' || (*p_ >= '0' && *p_ <= '9'))) {
            return false;
        }
        value = negative ? -value : value;
        if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
            return false;
        }
        out = static_cast<std::int32_t>(value);
        return true;
    }

    // A string after its opening quote: a view of the text when it has no escapes, else unescaped into
    // scratch. False for what the general parser refuses or might read otherwise (control characters,
    // unknown escapes, lone surrogates, invalid UTF-8).
    bool String(std::string_view& out, std::string& scratch) {
        const char* start = p_;
        bool high = false;
        const char* stop = Run(high);
        if (stop == end_) {
            return false;
        }
        if (*stop == '"') {
            p_ = stop + 1;
            out = std::string_view(start, static_cast<std::size_t>(stop - start));
            return !high || !Wire::Utf8::FindInvalid(out).has_value();
        }
        // the unescaped text is never longer than the escaped one
        scratch.resize(static_cast<std::size_t>(end_ - start));
        char* w = scratch.data() + (stop - start);
        std::memcpy(scratch.data(), start, static_cast<std::size_t>(stop - start));
        while (true) {
            if (stop == end_ || static_cast<unsigned char>(*stop) < 0x20) {
                return false;
            }
            if (*stop == '"') {
                break;
            }
            p_ = stop + 1;  // past the backslash
            if (!Escape(w)) {
                return false;
            }
            stop = CopyRun(high, w);
        }
        p_ = stop + 1;
        // escapes write only ASCII and valid UTF-8: the raw string is what needs the check
        if (high && Wire::Utf8::FindInvalid(std::string_view(start, static_cast<std::size_t>(stop - start)))) {
            return false;
        }
        scratch.resize(static_cast<std::size_t>(w - scratch.data()));
        out = scratch;
        return true;
    }

private:
    // From p_ to the next quote, backslash or control character (or the end); notes bytes above ASCII.
    const char* Run(bool& high) const {
        const char* q = p_;
        while (end_ - q >= 8) {
            std::uint64_t word;
            std::memcpy(&word, q, sizeof word);
            high = high || (word & kHighs) != 0;
            if (const std::uint64_t stops = Stops(word)) {
                if constexpr (std::endian::native == std::endian::little) {
                    return q + std::countr_zero(stops) / 8;
                }
                break;
            }
            q += 8;
        }
        while (q != end_ && !EndsRun(static_cast<unsigned char>(*q))) {
            high = high || static_cast<unsigned char>(*q) >= 0x80;
            ++q;
        }
        return q;
    }

    // Run, copying the run to w on the way. Whole words are stored, so w may be written up to 8 bytes
    // past the run: w never runs ahead of p_ and a word is read only where 8 bytes are left, so the
    // writes stay inside a scratch text as long as the rest of the text.
    const char* CopyRun(bool& high, char*& w) const {
        const char* q = p_;
        while (end_ - q >= 8) {
            std::uint64_t word;
            std::memcpy(&word, q, sizeof word);
            std::memcpy(w, &word, sizeof word);
            high = high || (word & kHighs) != 0;
            if (const std::uint64_t stops = Stops(word)) {
                if constexpr (std::endian::native == std::endian::little) {
                    const int n = std::countr_zero(stops) / 8;
                    w += n;
                    return q + n;
                }
                break;
            }
            q += 8;
            w += 8;
        }
        while (q != end_ && !EndsRun(static_cast<unsigned char>(*q))) {
            high = high || static_cast<unsigned char>(*q) >= 0x80;
            *w++ = *q++;
        }
        return q;
    }

    bool Hex4(std::uint32_t& out) {
        if (end_ - p_ < 4) {
            return false;
        }
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = *p_++;
            std::uint32_t digit;
            if (c >= '0' && c <= '9') {
                digit = static_cast<std::uint32_t>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                digit = static_cast<std::uint32_t>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                digit = static_cast<std::uint32_t>(c - 'A' + 10);
            } else {
                return false;
            }
            out = out << 4 | digit;
        }
        return true;
    }

    bool Escape(char*& w) {
        if (p_ == end_) {
            return false;
        }
        const char c = *p_++;
        switch (c) {
            case '"':
            case '\\':
            case '/':
                *w++ = c;
                return true;
            case 'b':
                *w++ = '\b';
                return true;
            case 'f':
                *w++ = '\f';
                return true;
            case 'n':
                *w++ = '\n';
                return true;
            case 'r':
                *w++ = '\r';
                return true;
            case 't':
                *w++ = '\t';
                return true;
            case 'u':
                break;
            default:
                return false;
        }
        std::uint32_t code = 0;
        if (!Hex4(code) || (code >= 0xDC00 && code <= 0xDFFF)) {
            return false;
        }
        if (code >= 0xD800 && code <= 0xDBFF) {
            std::uint32_t low = 0;
            if (!Take('\\') || !Take('u') || !Hex4(low) || low < 0xDC00 || low > 0xDFFF) {
                return false;
            }
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        // an escape is at least six bytes and writes at most four: w never passes the text's length
        if (code < 0x80) {
            *w++ = static_cast<char>(code);
        } else if (code < 0x800) {
            *w++ = static_cast<char>(0xC0 | code >> 6);
            *w++ = static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            *w++ = static_cast<char>(0xE0 | code >> 12);
            *w++ = static_cast<char>(0x80 | (code >> 6 & 0x3F));
            *w++ = static_cast<char>(0x80 | (code & 0x3F));
        } else {
            *w++ = static_cast<char>(0xF0 | code >> 18);
            *w++ = static_cast<char>(0x80 | (code >> 12 & 0x3F));
            *w++ = static_cast<char>(0x80 | (code >> 6 & 0x3F));
            *w++ = static_cast<char>(0x80 | (code & 0x3F));
        }
        return true;
    }

    const char* p_;
    const char* end_;
};

}  // namespace

bool ReadPlain(std::string_view text, Envelope& envelope, std::string& scratch) {
    envelope = Envelope{};
    Reader reader(text);
    reader.SkipSpace();
    if (!reader.Take('{')) {
        return false;
    }
    reader.SkipSpace();
    bool seenFamily = false;
    bool seenCommand = false;
    bool seenData = false;
    if (!reader.Take('}')) {
        while (true) {
            std::string_view key;
            if (!reader.Take('"') || !reader.Key(key)) {
                return false;
            }
            reader.SkipSpace();
            if (!reader.Take(':')) {
                return false;
            }
            reader.SkipSpace();
            if (key == "commandFamily" && !seenFamily) {
                std::int32_t family = 0;
                if (!reader.Integer(family)) {
                    return false;
                }
                envelope.commandFamily = static_cast<COMMAND_FAMILY>(family);
                seenFamily = true;
            } else if (key == "command" && !seenCommand) {
                if (!reader.Integer(envelope.command)) {
                    return false;
                }
                seenCommand = true;
            } else if (key == "data" && !seenData) {
                if (!reader.Take('"') || !reader.String(envelope.data, scratch)) {
                    return false;
                }
                seenData = true;
            } else {
                return false;  // another key, or one met twice
            }
            reader.SkipSpace();
            if (reader.Take('}')) {
                break;
            }
            if (!reader.Take(',')) {
                return false;
            }
            reader.SkipSpace();
        }
    }
    reader.SkipSpace();
    return reader.AtEnd();
}

}  // namespace EnvelopeReader
