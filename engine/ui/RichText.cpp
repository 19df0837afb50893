/*
 * Turns marked-up text into runs that each have one look. Parse scans the text once: plain bytes
 * gather in a pending string, and an accepted tag first flushes them under the look in force, then
 * changes the stack of open tags, from which the look is worked out again. StripTags and
 * CharacterCount go through Parse as well, so they agree with it on what counts as a tag. The only
 * state kept between calls is the set of font names already reported.
 */
#include "engine/ui/RichText.hpp"

#include "engine/log/Log.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <set>
#include <string>

namespace engine::ui {

namespace {

enum class Tag { BOLD, ITALIC, COLOR, SIZE, FONT, LINK };

// Holds the whole look at the moment the tag opens, with the tag's own value put in. When the look
// is rebuilt, only the field that belongs to the tag is read; the others are just copies.
struct Open {
    Tag tag;
    Color color;
    int size;
    int font;
    int link;
};

struct TagName {
    const char* name;
    Tag tag;
    bool takesValue;
};

constexpr TagName kTags[] = {
    {"b", Tag::BOLD, false},    {"i", Tag::ITALIC, false}, {"color", Tag::COLOR, true},
    {"size", Tag::SIZE, true},  {"font", Tag::FONT, true}, {"link", Tag::LINK, true},
};

// The match is exact, so callers lower the name first; that is what makes <B> work like <b>. The
// result points into the static table and stays valid.
const TagName* FindTag(std::string_view name) {
    for (const auto& t : kTags) {
        if (name == t.name) {
            return &t;
        }
    }
    return nullptr;
}

// A font asset the text names but nobody registered: said once per name, the text keeps its font.
int ResolveFont(std::string_view name, int current) {
    if (auto face = FontLibrary::FindFont(name)) {
        return *face;
    }
    // Shared by all calls, and gains one entry for each unknown name.
    static std::set<std::string, std::less<>> reported;
    if (reported.insert(std::string(name)).second) {
        Log::Warning(fmt::format("Rich text names the unknown font asset '{}'; the text keeps its font", name));
    }
    return current;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // The unsigned char matters: tolower is undefined for negative values, which bytes of UTF-8
    // text can be where char is signed.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

int Hex(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Takes off one matching pair. A lone or mismatched quote stays in the value, which lets the tag
// code recognise and refuse it. The result is a view into the caller's text.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

FontStyle StyleOf(bool bold, bool italic) {
    if (bold && italic) {
        return FontStyle::BOLD_AND_ITALIC;
    }
    return bold ? FontStyle::BOLD : (italic ? FontStyle::ITALIC : FontStyle::NORMAL);
}

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view text) {
    text = Unquote(text);
    if (!text.empty() && text[0] == '#') {
        // Either length leaves an even number of digits after the '#', so the loop below can read
        // them in pairs without running off the end.
        if (text.size() != 7 && text.size() != 9) {
            return std::nullopt;
        }
        // Alpha stays 1 when only six digits are given: "#FF8000" fills 255/255, 128/255 and 0,
        // and leaves the fourth value alone.
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
            const int hi = Hex(text[i]);
            const int lo = Hex(text[i + 1]);
            if (hi < 0 || lo < 0) {
                return std::nullopt;
            }
            c[k] = float(hi * 16 + lo) / 255.0f;
        }
        return Color{c[0], c[1], c[2], c[3]};
    }
    static const std::pair<const char*, Color> names[] = {
        {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},
        {"lime", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},
        {"black", {0, 0, 0, 1}},
        {"yellow", {1, 0.92f, 0.016f, 1}},
        {"cyan", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},
        {"orange", {1, 0.65f, 0, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}},
    };
    const std::string lower = Lower(text);
    for (const auto& [name, color] : names) {
        if (lower == name) {
            return color;
        }
    }
    return std::nullopt;
}

std::vector<TextRun> RichText::Parse(std::string_view text, const TextRun& base, std::vector<std::string>* links) {
    std::vector<TextRun> runs;
    std::vector<Open> stack;
    // A bold or italic base counts as one level that is not on the stack, so no closing tag in the
    // text can take it away.
    const int baseBold = base.style == FontStyle::BOLD || base.style == FontStyle::BOLD_AND_ITALIC ? 1 : 0;
    const int baseItalic = base.style == FontStyle::ITALIC || base.style == FontStyle::BOLD_AND_ITALIC ? 1 : 0;
    int bold = baseBold;
    int italic = baseItalic;
    Color color = base.color;
    int size = base.size;
    int font = base.font;
    int link = base.link;
    int linkCount = 0;
    std::string pending;

    // Must run before the look changes, since the run takes the look in force now. Neighbours with
    // an equal look are joined: "a<b></b>b" becomes the single run "ab".
    auto flush = [&] {
        if (pending.empty()) {
            return;
        }
        TextRun run{std::move(pending), color, size, StyleOf(bold > 0, italic > 0), font, link};
        // A moved-from string has no specified content, so it is emptied explicitly before more
        // text is gathered.
        pending.clear();
        if (!runs.empty() && runs.back().color == run.color && runs.back().size == run.size &&
            runs.back().style == run.style && runs.back().font == run.font && runs.back().link == run.link) {
            runs.back().text += run.text;
        } else {
            runs.push_back(std::move(run));
        }
    };
    // Rebuilds the look from the base through all tags still open, later ones winning. Undoing
    // just the closed tag would not do, as tags may close out of order: in "<b><i>x</b>y</i>" the
    // y must stay italic.
    auto restore = [&] {
        bold = baseBold;
        italic = baseItalic;
        color = base.color;
        size = base.size;
        font = base.font;
        link = base.link;
        for (const auto& o : stack) {
            switch (o.tag) {
                case Tag::BOLD:
                    ++bold;
                    break;
                case Tag::ITALIC:
                    ++italic;
                    break;
                case Tag::COLOR:
                    color = o.color;
                    break;
                case Tag::SIZE:
                    size = o.size;
                    break;
                case Tag::FONT:
                    font = o.font;
                    break;
                case Tag::LINK:
                    link = o.link;
                    break;
            }
        }
    };
    // Applies one tag body ("b", "/color", "size=20"); false when it is not a tag we understand.
    auto apply = [&](std::string_view body) -> bool {
        const bool closing = !body.empty() && body[0] == '/';
        if (closing) {
            const TagName* t = FindTag(Lower(body.substr(1)));
            if (!t) {
                return false;
            }
            // Looks for the innermost open tag of this kind, which need not be the last one
            // opened.
            auto it = std::find_if(stack.rbegin(), stack.rend(), [t](const Open& o) { return o.tag == t->tag; });
            if (it == stack.rend()) {
                return false;
            }
            flush();
            // The base of a reverse iterator lies one past its element, so the next one's base is
            // the element itself.
            stack.erase(std::next(it).base());
            restore();
            return true;
        }
        const size_t eq = body.find('=');
        const TagName* t = FindTag(Lower(body.substr(0, eq)));
        // A value must be there exactly when the tag takes one: "<b=1>" and "<color>" both stay
        // text.
        if (!t || t->takesValue != (eq != std::string_view::npos)) {
            return false;
        }
        const std::string_view value = t->takesValue ? Unquote(body.substr(eq + 1)) : std::string_view{};
        // Every check below comes before the flush, so a refused tag leaves the runs, the stack
        // and the links as they were.
        Open open{t->tag, color, size, font, link};
        switch (t->tag) {
            case Tag::BOLD:
            case Tag::ITALIC:
                break;
            case Tag::COLOR: {
                auto parsed = ParseColor(value);
                if (!parsed) {
                    return false;
                }
                open.color = *parsed;
                break;
            }
            case Tag::SIZE: {
                int n = 0;
                auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
                // The number must fill the whole value and lie in 1..500: "20px", "0" and "501"
                // are refused.
                if (ec != std::errc{} || end != value.data() + value.size() || n <= 0 || n > 500) {
                    return false;
                }
                open.size = n;
                break;
            }
            case Tag::FONT:
                // A quote still in front after Unquote has no partner at the end, as when a '>'
                // inside the quotes cut the tag short.
                if (value.empty() || value.front() == '"' || value.front() == '\'') {
                    return false;
                }
                open.font = ResolveFont(value, font);
                break;
            case Tag::LINK:
                if (value.empty() || value.front() == '"' || value.front() == '\'') {
                    return false;
                }
                // Counts even when the caller wants no addresses, so runs carry the same indices
                // either way. Addresses are appended, so an index matches its place in links only
                // if the vector came in empty.
                open.link = linkCount++;
                if (links) {
                    links->emplace_back(value);
                }
                break;
        }
        flush();
        stack.push_back(open);
        restore();
        return true;
    };

    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i + 1);
            const size_t nextOpen = text.find('<', i + 1);
            // A '<' that meets another '<' before any '>' is plain text: in "a < b <b>c" only the
            // second one starts a tag. After a refusal just the '<' is taken as text and the scan
            // goes on behind it.
            if (close != std::string_view::npos && (nextOpen == std::string_view::npos || close < nextOpen) &&
                apply(text.substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
        }
        // Going byte by byte does not split UTF-8 characters, because '<' and '>' never occur
        // inside a multi-byte sequence.
        pending.push_back(text[i]);
        ++i;
    }
    flush();
    return runs;
}

std::string RichText::StripTags(std::string_view text) {
    std::string out;
    // The base look has no effect on the text of the runs, so a default one will do.
    for (const auto& run : Parse(text, TextRun{})) {
        out += run.text;
    }
    return out;
}

size_t RichText::CharacterCount(std::string_view text) {
    size_t count = 0;
    for (const auto& run : Parse(text, TextRun{})) {
        count += TextRasterizer::CountCharacters(run.text);
    }
    return count;
}

}  // namespace engine::ui
