/*
 * Turns JSON text with comments and trailing commas into a boost::json value plus a parallel tree
 * of line numbers. ParseLinedJson runs one Reader over the text. Value looks at the next character
 * and hands over to Object, Array, String or Number, and Object and Array call Value again for
 * their parts. They all move one cursor, pos_, along with the line counter line_. A mistake is
 * thrown as SyntaxError and ends up as an empty result with a line and a reason.
 */
#include "tools/devserver/LinedJson.hpp"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/string.hpp>

#include "framework/text/Utf8.hpp"

#include <charconv>
#include <cstdint>
#include <stdexcept>

namespace Dev {
namespace {

namespace json = boost::json;

constexpr int kMaxDepth = 256;  // deeper is no scenario, and would exhaust the stack

// The line is carried apart from the reason because it is not necessarily where the cursor stands:
// unclosed comments and texts name the line they were opened on.
struct SyntaxError : std::runtime_error {
    SyntaxError(int l, const std::string& reason) : std::runtime_error(reason), line(l) {}
    int line;
};

// Good for one document, since the cursor is not reset. It keeps a view, so the text must outlive
// the Reader.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    // Accepts exactly one value with space or comments around it. An empty text gets as far as
    // Value, which reports the unexpected end.
    LinedJson Document() {
        LinedJson out;
        SkipSpace();
        Value(out.value, out.lines, 0);
        SkipSpace();
        if (pos_ < text_.size()) {
            Fail("unexpected text after the end of the document");
        }
        return out;
    }

private:
    [[noreturn]] void Fail(const std::string& reason) const { throw SyntaxError(line_, reason); }

    bool AtEnd() const { return pos_ >= text_.size(); }
    // Gives '\0' at the end, so callers can compare without a bounds check. A zero byte in the
    // text looks the same, which is why callers ask AtEnd() when they choose a message.
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
    // Has no bounds check: a character must be left. Line breaks are counted here, so whatever may
    // step over one has to use Next. Word, Hex4 and Number move pos_ directly because what they
    // accept holds no line break.
    char Next() {
        const char c = text_[pos_++];
        if (c == '\n') {
            ++line_;
        }
        return c;
    }

    void SkipSpace() {
        while (!AtEnd()) {
            const char c = Peek();
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                Next();
            } else if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '/') {
                // The line break itself is left to the outer loop, which counts it through Next.
                while (!AtEnd() && Peek() != '\n') {
                    Next();
                }
            } else if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '*') {
                const int opened = line_;
                Next();
                Next();
                while (!AtEnd() && !(Peek() == '*' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '/')) {
                    Next();
                }
                if (AtEnd()) {
                    throw SyntaxError(opened, "comment opened here is never closed");
                }
                Next();
                Next();
            } else {
                return;
            }
        }
    }

    void Value(json::value& out, LineTree& lines, int depth) {
        // The root has depth 0, so a value 256 levels down is still read and one at 257 fails.
        if (depth > kMaxDepth) {
            Fail("nested too deeply");
        }
        // Taken before the value is read, or a multi-line object would get its last line. Callers
        // must have skipped space first.
        lines.line = line_;
        if (AtEnd()) {
            Fail("unexpected end of the file");
        }
        const char c = Peek();
        if (c == '{') {
            Object(out, lines, depth);
        } else if (c == '[') {
            Array(out, lines, depth);
        } else if (c == '"') {
            out = String();
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            Number(out);
        } else if (Word("true")) {
            out = true;
        } else if (Word("false")) {
            out = false;
        } else if (Word("null")) {
            out = nullptr;
        } else {
            Fail(std::string("unexpected character '") + c + "'");
        }
    }

    // Moves on only after a full match; near the end substr gives a shorter piece, which cannot
    // match. What follows the word is not looked at: in [truex] the list reads true, then fails on
    // the x.
    bool Word(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word) {
            return false;
        }
        pos_ += word.size();
        return true;
    }

    void Object(json::value& out, LineTree& lines, int depth) {
        Next();  // {
        json::object& object = out.emplace_object();
        for (;;) {
            SkipSpace();
            // Checked after '{' and again after each comma, which is what lets {"a": 1,} through.
            // {,} still fails, for want of a key.
            if (Peek() == '}') {
                Next();
                return;
            }
            if (Peek() != '"') {
                Fail(AtEnd() ? "object is never closed" : "expected a key in double quotes");
            }
            const int keyLine = line_;
            json::string key = String();
            SkipSpace();
            if (Peek() != ':') {
                Fail("expected ':' after the key \"" + std::string(key) + "\"");
            }
            Next();
            SkipSpace();
            // emplace would leave the first member in place while parts still grew, and lines
            // would no longer pair up with members by position.
            if (object.contains(key)) {
                throw SyntaxError(keyLine, "duplicate key \"" + std::string(key) + "\"");
            }
            json::value member;
            LineTree memberLines;
            Value(member, memberLines, depth + 1);
            object.emplace(key, std::move(member));
            lines.parts.push_back(std::move(memberLines));
            SkipSpace();
            if (Peek() == ',') {
                Next();
            } else if (Peek() != '}') {
                Fail(AtEnd() ? "object is never closed" : "expected ',' or '}' in an object");
            }
        }
    }

    void Array(json::value& out, LineTree& lines, int depth) {
        Next();  // [
        json::array& array = out.emplace_array();
        for (;;) {
            SkipSpace();
            if (Peek() == ']') {
                Next();
                return;
            }
            // Without this check Value would report a general end of file instead of the open
            // list.
            if (AtEnd()) {
                Fail("list is never closed");
            }
            json::value item;
            LineTree itemLines;
            Value(item, itemLines, depth + 1);
            array.push_back(std::move(item));
            lines.parts.push_back(std::move(itemLines));
            SkipSpace();
            if (Peek() == ',') {
                Next();
            } else if (Peek() != ']') {
                Fail(AtEnd() ? "list is never closed" : "expected ',' or ']' in a list");
            }
        }
    }

    unsigned Hex4() {
        if (pos_ + 4 > text_.size()) {
            Fail("bad \\u escape");
        }
        unsigned value = 0;
        const auto* first = text_.data() + pos_;
        const auto [end, ec] = std::from_chars(first, first + 4, value, 16);
        // from_chars stops at the first character that is no hex digit, so "00g1" is caught by
        // end, not by ec.
        if (ec != std::errc() || end != first + 4) {
            Fail("bad \\u escape");
        }
        pos_ += 4;
        return value;
    }

    json::string String() {
        const int opened = line_;
        Next();  // "
        std::string out;
        for (;;) {
            if (AtEnd()) {
                throw SyntaxError(opened, "text opened here is never closed");
            }
            const char c = Next();
            if (c == '"') {
                return json::string(out);
            }
            // Next has already counted this line break, so line_ would name the following line.
            if (c == '\n') {
                throw SyntaxError(opened, "text opened here runs past the end of its line");
            }
            // Where char is signed, bytes from 0x80 up are negative; without the cast, UTF-8 text
            // would be refused as control characters.
            if (static_cast<unsigned char>(c) < 0x20) {
                Fail("control character in a text");
            }
            if (c != '\\') {
                out.push_back(c);
                continue;
            }
            if (AtEnd()) {
                Fail("unexpected end of the file");
            }
            switch (Next()) {
                case '"': out.push_back('"'); break;
                case '\\': out.push_back('\\'); break;
                case '/': out.push_back('/'); break;
                case 'b': out.push_back('\b'); break;
                case 'f': out.push_back('\f'); break;
                case 'n': out.push_back('\n'); break;
                case 'r': out.push_back('\r'); break;
                case 't': out.push_back('\t'); break;
                case 'u': {
                    unsigned cp = Hex4();
                    if (cp >= 0xD800 && cp < 0xDC00) {
                        if (!Word("\\u")) {
                            Fail("lone surrogate in a \\u escape");
                        }
                        const unsigned low = Hex4();
                        if (low < 0xDC00 || low >= 0xE000) {
                            Fail("lone surrogate in a \\u escape");
                        }
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    } else if (cp >= 0xDC00 && cp < 0xE000) {
                        Fail("lone surrogate in a \\u escape");
                    }
                    Utf8::Append(out, static_cast<char32_t>(cp));
                    break;
                }
                default:
                    Fail("unknown escape in a text");
            }
        }
    }

    // Checks the JSON form by hand, then lets from_chars convert. Whole numbers try int64, then
    // uint64, then double: 9223372036854775808 becomes a uint64. A fraction or exponent makes a
    // double even for 1.0.
    void Number(json::value& out) {
        const size_t start = pos_;
        if (Peek() == '-') {
            ++pos_;
        }
        const auto digits = [&] {
            const size_t from = pos_;
            while (!AtEnd() && Peek() >= '0' && Peek() <= '9') {
                ++pos_;
            }
            return pos_ - from;
        };
        const size_t intDigits = digits();
        if (intDigits == 0) {
            Fail("bad number");
        }
        // The index is that of the first digit, after a minus sign if there is one: 0, -0 and 0.5
        // pass, 01 and -07 do not.
        if (intDigits > 1 && text_[pos_ - intDigits] == '0') {
            Fail("numbers do not start with 0");
        }
        bool integral = true;
        if (Peek() == '.') {
            ++pos_;
            integral = false;
            if (digits() == 0) {
                Fail("bad number");
            }
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++pos_;
            integral = false;
            if (Peek() == '+' || Peek() == '-') {
                ++pos_;
            }
            if (digits() == 0) {
                Fail("bad number");
            }
        }
        const char* first = text_.data() + start;
        const char* last = text_.data() + pos_;
        if (integral) {
            int64_t i = 0;
            if (auto r = std::from_chars(first, last, i); r.ec == std::errc() && r.ptr == last) {
                out = i;
                return;
            }
            uint64_t u = 0;
            if (auto r = std::from_chars(first, last, u); r.ec == std::errc() && r.ptr == last) {
                out = u;
                return;
            }
        }
        double d = 0;
        if (auto r = std::from_chars(first, last, d); r.ec != std::errc() || r.ptr != last) {
            Fail("number out of range");
        }
        out = d;
    }

    std::string_view text_;
    size_t pos_ = 0;
    int line_ = 1;
};

}  // namespace

// error is written on failure only and may be null. Exceptions other than SyntaxError pass through
// to the caller.
std::optional<LinedJson> ParseLinedJson(std::string_view text, JsonSyntaxError* error) {
    try {
        return Reader(text).Document();
    } catch (const SyntaxError& e) {
        if (error) {
            *error = {e.line, e.what()};
        }
        return std::nullopt;
    }
}

}  // namespace Dev
