#include "engine/render/TextRasterizer.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

struct Piece {
    size_t run;
    std::string text;
    float width = 0;
    bool space = false;
    bool newline = false;
};

struct Line {
    std::vector<Piece> pieces;
    float width = 0;  // without trailing spaces
    int ascent = 0;
    int height = 0;
};

size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if ((lead >> 5) == 0x6) {
        return 2;
    }
    if ((lead >> 4) == 0xE) {
        return 3;
    }
    if ((lead >> 3) == 0x1E) {
        return 4;
    }
    return 0;
}

float Width(TTF_Font* font, const std::string& text) {
    int w = 0;
    int h = 0;
    if (!font || text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) {
        return 0;
    }
    return float(w);
}

// Splits runs into words, blanks and line breaks.
std::vector<Piece> Split(std::span<const TextRun> runs) {
    std::vector<Piece> pieces;
    for (size_t r = 0; r < runs.size(); ++r) {
        TTF_Font* font = FontLibrary::Get(runs[r].size, runs[r].style);
        const std::string& text = runs[r].text;
        size_t i = 0;
        while (i < text.size()) {
            if (text[i] == '\n') {
                pieces.push_back({r, {}, 0, false, true});
                ++i;
                continue;
            }
            const bool space = text[i] == ' ' || text[i] == '\t';
            size_t j = i;
            while (j < text.size() && text[j] != '\n' && ((text[j] == ' ' || text[j] == '\t') == space)) {
                ++j;
            }
            std::string part = text.substr(i, j - i);
            if (space) {
                std::replace(part.begin(), part.end(), '\t', ' ');
            }
            const float w = Width(font, part);
            pieces.push_back({r, std::move(part), w, space, false});
            i = j;
        }
    }
    return pieces;
}

// Cuts a word that is wider than the line into pieces that fit (at least one character each).
std::vector<Piece> BreakWord(const Piece& word, TTF_Font* font, float maxWidth) {
    std::vector<Piece> out;
    std::string current;
    size_t i = 0;
    while (i < word.text.size()) {
        const size_t len = std::max<size_t>(1, Utf8Length(static_cast<unsigned char>(word.text[i])));
        std::string next = current + word.text.substr(i, len);
        if (!current.empty() && Width(font, next) > maxWidth) {
            out.push_back({word.run, current, Width(font, current), false, false});
            current = word.text.substr(i, len);
        } else {
            current = std::move(next);
        }
        i += len;
    }
    if (!current.empty()) {
        out.push_back({word.run, current, Width(font, current), false, false});
    }
    return out;
}

void Finish(Line& line, std::span<const TextRun> runs, size_t fallbackRun, float lineSpacing) {
    float width = 0;
    float trailing = 0;
    int ascent = 0;
    int descent = 0;
    int skip = 0;
    auto measureFont = [&](size_t run) {
        TTF_Font* font = FontLibrary::Get(runs[run].size, runs[run].style);
        if (font) {
            ascent = std::max(ascent, TTF_FontAscent(font));
            descent = std::max(descent, -TTF_FontDescent(font));
            skip = std::max(skip, TTF_FontLineSkip(font));
        }
    };
    for (const auto& p : line.pieces) {
        measureFont(p.run);
        if (p.space) {
            trailing += p.width;
        } else {
            width += trailing + p.width;
            trailing = 0;
        }
    }
    if (line.pieces.empty() && !runs.empty()) {
        measureFont(std::min(fallbackRun, runs.size() - 1));
    }
    line.width = width;
    line.ascent = ascent;
    line.height = int(std::lround(float(std::max(skip, ascent + descent)) * lineSpacing));
}

std::vector<Line> Layout(std::span<const TextRun> runs, const TextLayout& layout) {
    std::vector<Line> lines;
    const auto pieces = Split(runs);
    if (pieces.empty()) {
        return lines;
    }
    Line line;
    float x = 0;  // width including trailing blanks
    float solid = 0;
    size_t lastRun = 0;
    auto newLine = [&] {
        Finish(line, runs, lastRun, layout.lineSpacing);
        lines.push_back(std::move(line));
        line = Line{};
        x = 0;
        solid = 0;
    };
    for (const auto& piece : pieces) {
        lastRun = piece.run;
        if (piece.newline) {
            newLine();
            continue;
        }
        if (piece.space) {
            if (!line.pieces.empty() || lines.empty() || layout.wrapWidth <= 0) {
                line.pieces.push_back(piece);
                x += piece.width;
            }
            continue;
        }
        if (layout.wrapWidth > 0 && x + piece.width > layout.wrapWidth) {
            if (solid > 0) {
                newLine();
            }
            if (piece.width > layout.wrapWidth) {
                TTF_Font* font = FontLibrary::Get(runs[piece.run].size, runs[piece.run].style);
                auto parts = BreakWord(piece, font, layout.wrapWidth);
                for (size_t k = 0; k < parts.size(); ++k) {
                    if (k > 0) {
                        newLine();
                    }
                    x += parts[k].width;
                    solid = x;
                    line.pieces.push_back(std::move(parts[k]));
                }
                continue;
            }
            // Blanks carried to the start of a wrapped line are dropped.
            while (!line.pieces.empty() && line.pieces.back().space && solid == 0) {
                line.pieces.pop_back();
                x = 0;
            }
        }
        line.pieces.push_back(piece);
        x += piece.width;
        solid = x;
    }
    Finish(line, runs, lastRun, layout.lineSpacing);
    lines.push_back(std::move(line));
    return lines;
}

Vec2 BlockSize(const std::vector<Line>& lines) {
    float w = 0;
    float h = 0;
    for (const auto& l : lines) {
        w = std::max(w, l.width);
        h += float(l.height);
    }
    return {std::ceil(w), h};
}

void Composite(Texture& target, SDL_Surface* glyphs, int left, int top, Color color) {
    SDL_LockSurface(glyphs);
    const int r = int(std::lround(std::clamp(color.r, 0.0f, 1.0f) * 255));
    const int g = int(std::lround(std::clamp(color.g, 0.0f, 1.0f) * 255));
    const int b = int(std::lround(std::clamp(color.b, 0.0f, 1.0f) * 255));
    const float a = std::clamp(color.a, 0.0f, 1.0f);
    uint8_t* out = target.data();
    for (int y = 0; y < glyphs->h; ++y) {
        const int ty = top + y;
        if (ty < 0 || ty >= target.height()) {
            continue;
        }
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(glyphs->pixels) +
                                                            y * glyphs->pitch);
        for (int x = 0; x < glyphs->w; ++x) {
            const int tx = left + x;
            if (tx < 0 || tx >= target.width()) {
                continue;
            }
            const int coverage = int(float((row[x] >> 24) & 0xFF) * a + 0.5f);
            if (coverage == 0) {
                continue;
            }
            uint8_t* d = out + (size_t(ty) * size_t(target.width()) + size_t(tx)) * 4;
            const int inv = 255 - coverage;
            const int da = d[3] * inv / 255;
            const int oa = coverage + da;
            d[0] = uint8_t((r * coverage + d[0] * da) / oa);
            d[1] = uint8_t((g * coverage + d[1] * da) / oa);
            d[2] = uint8_t((b * coverage + d[2] * da) / oa);
            d[3] = uint8_t(oa);
        }
    }
    SDL_UnlockSurface(glyphs);
}

}  // namespace

Vec2 TextRasterizer::Measure(std::span<const TextRun> runs, const TextLayout& layout) {
    return BlockSize(Layout(runs, layout));
}

std::shared_ptr<Texture> TextRasterizer::Render(std::span<const TextRun> runs, const TextLayout& layout) {
    const auto lines = Layout(runs, layout);
    const Vec2 size = BlockSize(lines);
    if (size.x < 1 || size.y < 1) {
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(int(size.x), int(size.y), "text");
    int top = 0;
    for (const auto& line : lines) {
        float x = 0;
        if (layout.align == TextAlign::CENTER) {
            x = std::floor((size.x - line.width) / 2);
        } else if (layout.align == TextAlign::RIGHT) {
            x = size.x - line.width;
        }
        for (const auto& p : line.pieces) {
            if (!p.space) {
                const TextRun& run = runs[p.run];
                TTF_Font* font = FontLibrary::Get(run.size, run.style);
                if (font) {
                    SDL_Surface* s =
                        TTF_RenderUTF8_Blended(font, p.text.c_str(), SDL_Color{255, 255, 255, 255});
                    if (s) {
                        Composite(*texture, s, int(std::lround(x)), top + line.ascent - TTF_FontAscent(font),
                                  run.color);
                        SDL_FreeSurface(s);
                    }
                }
            }
            x += p.width;
        }
        top += line.height;
    }
    texture->MarkChanged();
    return texture;
}

std::string TextRasterizer::SanitizeUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t len = Utf8Length(lead);
        bool ok = len > 0 && i + len <= text.size();
        for (size_t k = 1; ok && k < len; ++k) {
            ok = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        }
        if (ok) {
            out.append(text.substr(i, len));
            i += len;
        } else {
            out.append("\xEF\xBF\xBD");
            ++i;
        }
    }
    return out;
}

}  // namespace engine
