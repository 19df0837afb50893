#include "engine/ui/RichText.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace engine::ui {

namespace {

enum class Tag { BOLD, ITALIC, COLOR, SIZE };

struct Open {
    Tag tag;
    Color color;
    int size;
};

std::string Lower(std::string_view s) {
    std::string out(s);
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
        if (text.size() != 7 && text.size() != 9) {
            return std::nullopt;
        }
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

std::vector<TextRun> RichText::Parse(std::string_view text, const TextRun& base) {
    std::vector<TextRun> runs;
    std::vector<Open> stack;
    int bold = base.style == FontStyle::BOLD || base.style == FontStyle::BOLD_AND_ITALIC ? 1 : 0;
    int italic = base.style == FontStyle::ITALIC || base.style == FontStyle::BOLD_AND_ITALIC ? 1 : 0;
    Color color = base.color;
    int size = base.size;
    std::string pending;

    auto flush = [&] {
        if (pending.empty()) {
            return;
        }
        TextRun run{std::move(pending), color, size, StyleOf(bold > 0, italic > 0)};
        pending.clear();
        if (!runs.empty() && runs.back().color == run.color && runs.back().size == run.size &&
            runs.back().style == run.style) {
            runs.back().text += run.text;
        } else {
            runs.push_back(std::move(run));
        }
    };
    auto restore = [&] {
        bold = base.style == FontStyle::BOLD || base.style == FontStyle::BOLD_AND_ITALIC ? 1 : 0;
        italic = base.style == FontStyle::ITALIC || base.style == FontStyle::BOLD_AND_ITALIC ? 1 : 0;
        color = base.color;
        size = base.size;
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
            }
        }
    };
    // Applies one tag body ("b", "/color", "size=20"); false when it is not a tag we understand.
    auto apply = [&](std::string_view body) -> bool {
        const bool closing = !body.empty() && body[0] == '/';
        if (closing) {
            const std::string name = Lower(body.substr(1));
            Tag tag;
            if (name == "b") {
                tag = Tag::BOLD;
            } else if (name == "i") {
                tag = Tag::ITALIC;
            } else if (name == "color") {
                tag = Tag::COLOR;
            } else if (name == "size") {
                tag = Tag::SIZE;
            } else {
                return false;
            }
            auto it =
                std::find_if(stack.rbegin(), stack.rend(), [tag](const Open& o) { return o.tag == tag; });
            if (it == stack.rend()) {
                return false;
            }
            flush();
            stack.erase(std::next(it).base());
            restore();
            return true;
        }
        const size_t eq = body.find('=');
        const std::string name = Lower(body.substr(0, eq));
        const std::string_view value =
            eq == std::string_view::npos ? std::string_view{} : body.substr(eq + 1);
        Open open{Tag::BOLD, color, size};
        if (name == "b" && eq == std::string_view::npos) {
            open.tag = Tag::BOLD;
        } else if (name == "i" && eq == std::string_view::npos) {
            open.tag = Tag::ITALIC;
        } else if (name == "color" && eq != std::string_view::npos) {
            auto parsed = ParseColor(value);
            if (!parsed) {
                return false;
            }
            open.tag = Tag::COLOR;
            open.color = *parsed;
        } else if (name == "size" && eq != std::string_view::npos) {
            const std::string_view v = Unquote(value);
            int n = 0;
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            if (ec != std::errc{} || end != v.data() + v.size() || n <= 0 || n > 500) {
                return false;
            }
            open.tag = Tag::SIZE;
            open.size = n;
        } else {
            return false;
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
            if (close != std::string_view::npos && (nextOpen == std::string_view::npos || close < nextOpen) &&
                apply(text.substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
        }
        pending.push_back(text[i]);
        ++i;
    }
    flush();
    return runs;
}

std::string RichText::StripTags(std::string_view text) {
    std::string out;
    for (const auto& run : Parse(text, TextRun{})) {
        out += run.text;
    }
    return out;
}

}  // namespace engine::ui
