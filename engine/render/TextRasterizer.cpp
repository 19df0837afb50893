/*
 * Lays out styled runs of text and draws them into a texture. Split cuts the runs into words,
 * blanks and breaks, Layout gathers these into lines no wider than asked, Place gives each line
 * and piece its position, and Render draws the words with SDL_ttf and composites them. Pieces
 * refer to their run by index, so Render and the caller of RunAt must use the same runs that were
 * laid out. Positions count from the top left of the block.
 */
#include "engine/render/TextRasterizer.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// A word, a run of blanks or a line break, before lines are made.
struct Piece : TextPiece {
    bool newline = false;
};

// Reads the sequence length from the leading bits, so 0xC3 gives 2 and 0xE2 gives 3. A
// continuation byte or any other byte that cannot start a sequence gives 0.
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

// Length of the valid sequence at i, or 0.
size_t ValidSequence(std::string_view text, size_t i) {
    const size_t len = Utf8Length(static_cast<unsigned char>(text[i]));
    // A sequence cut off by the end of the text counts as invalid.
    if (len == 0 || i + len > text.size()) {
        return 0;
    }
    for (size_t k = 1; k < len; ++k) {
        // Every byte after the first must have the form 10xxxxxx.
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
            return 0;
        }
    }
    return len;
}

TTF_Font* FontOf(const TextRun& run) {
    return FontLibrary::Get(run.size, run.style, run.font);
}

float Width(TTF_Font* font, const std::string& text) {
    int w = 0;
    int h = 0;
    // Without a font, or when measuring fails, the text counts as zero wide, so layout goes on.
    if (!font || text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) {
        return 0;
    }
    return float(w);
}

// Splits runs into words, blanks and line breaks.
std::vector<Piece> Split(std::span<const TextRun> runs) {
    std::vector<Piece> pieces;
    for (size_t r = 0; r < runs.size(); ++r) {
        TTF_Font* font = FontOf(runs[r]);
        const std::string& text = runs[r].text;
        size_t i = 0;
        while (i < text.size()) {
            if (text[i] == '\n') {
                pieces.push_back({{r, {}, 0, 0, false}, true});
                ++i;
                continue;
            }
            const bool space = text[i] == ' ' || text[i] == '\t';
            size_t j = i;
            // A piece also ends where its run ends, so a word styled in two runs becomes two
            // pieces. "ab  cd" in one run gives "ab", two blanks and "cd".
            while (j < text.size() && text[j] != '\n' && ((text[j] == ' ' || text[j] == '\t') == space)) {
                ++j;
            }
            std::string part = text.substr(i, j - i);
            if (space) {
                // A tab is measured as a single space.
                std::replace(part.begin(), part.end(), '\t', ' ');
            }
            const float w = Width(font, part);
            pieces.push_back({{r, std::move(part), 0, w, space}, false});
            i = j;
        }
    }
    return pieces;
}

// Cuts a word that is wider than the line into pieces that fit (at least one character each).
std::vector<TextPiece> BreakWord(const TextPiece& word, TTF_Font* font, float maxWidth) {
    std::vector<TextPiece> out;
    std::string current;
    size_t i = 0;
    while (i < word.text.size()) {
        // A byte that starts no sequence still advances by one; a length of 0 would loop forever.
        const size_t len = std::max<size_t>(1, Utf8Length(static_cast<unsigned char>(word.text[i])));
        std::string next = current + word.text.substr(i, len);
        // Measures the whole candidate rather than adding up characters, so kerning is included.
        // The test for an empty current lets a single character wider than the line through.
        if (!current.empty() && Width(font, next) > maxWidth) {
            out.push_back({word.run, current, 0, Width(font, current), false});
            current = word.text.substr(i, len);
        } else {
            current = std::move(next);
        }
        i += len;
    }
    if (!current.empty()) {
        out.push_back({word.run, current, 0, Width(font, current), false});
    }
    return out;
}

// Sets the line's width, ascent and height from its pieces. Blanks count only once a word follows
// them: widths 20, 5, 20, 5 for word, blank, word, blank give 45, so blanks at the end do not
// shift centred or right-aligned text.
void Finish(TextLine& line, std::span<const TextRun> runs, size_t fallbackRun, float lineSpacing) {
    float width = 0;
    float trailing = 0;
    int ascent = 0;
    int descent = 0;
    int skip = 0;
    auto measureFont = [&](size_t run) {
        TTF_Font* font = FontOf(runs[run]);
        if (font) {
            ascent = std::max(ascent, TTF_FontAscent(font));
            // SDL_ttf reports the descent as a negative number, hence the sign change.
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
    // An empty line has no piece to take a font from, so it gets its height from the run that was
    // current there.
    if (line.pieces.empty() && !runs.empty()) {
        measureFont(std::min(fallbackRun, runs.size() - 1));
    }
    line.width = width;
    line.ascent = ascent;
    // The larger of the two heights keeps mixed fonts from overlapping: skip 20, ascent 18 and
    // descent 5 give 23, and at spacing 1.5 the line is 35 high.
    line.height = int(std::lround(float(std::max(skip, ascent + descent)) * lineSpacing));
}

// Fills lines greedily: a word goes on the current line if it fits and starts a new one otherwise.
// A wrapWidth of 0 or less turns wrapping off, leaving only the explicit breaks.
std::vector<TextLine> Layout(std::span<const TextRun> runs, const TextLayout& layout) {
    std::vector<TextLine> lines;
    const auto pieces = Split(runs);
    if (pieces.empty()) {
        return lines;
    }
    TextLine line;
    float x = 0;  // width including trailing blanks
    // Width up to the end of the last word; zero means that the line holds no word yet, so there
    // is nothing to wrap away from.
    float solid = 0;
    size_t lastRun = 0;
    auto newLine = [&] {
        Finish(line, runs, lastRun, layout.lineSpacing);
        lines.push_back(std::move(line));
        line = TextLine{};
        x = 0;
        solid = 0;
    };
    for (const auto& piece : pieces) {
        lastRun = piece.run;
        // Closes the line even if it is empty, so two breaks in a row leave a blank line.
        if (piece.newline) {
            newLine();
            continue;
        }
        if (piece.space) {
            // When wrapping, blanks that would open a later line are dropped; the first line keeps
            // its indent.
            if (!line.pieces.empty() || lines.empty() || layout.wrapWidth <= 0) {
                line.pieces.push_back(piece);
                x += piece.width;
            }
            continue;
        }
        // With wrapWidth 100, a word of 75 and a blank of 5, a next word of 30 would reach 110 and
        // moves down. The blank stays behind, where Finish ignores it.
        if (layout.wrapWidth > 0 && x + piece.width > layout.wrapWidth) {
            if (solid > 0) {
                newLine();
            }
            if (piece.width > layout.wrapWidth) {
                auto parts = BreakWord(piece, FontOf(runs[piece.run]), layout.wrapWidth);
                // Each part but the last fills a line of its own. The last one leaves its line
                // open, so the following words continue after it.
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
    // The last line has no break to close it. Text ending in a break therefore gets a final empty
    // line.
    Finish(line, runs, lastRun, layout.lineSpacing);
    lines.push_back(std::move(line));
    return lines;
}

// Places the lines: each piece gets its x, each line its top, aligned inside the block's width.
TextBlock Place(std::vector<TextLine>&& lines, TextAlign align) {
    TextBlock block;
    float w = 0;
    float h = 0;
    for (const auto& l : lines) {
        w = std::max(w, l.width);
        h += float(l.height);
    }
    // Rounded up to whole pixels because Render makes the texture this wide.
    block.size = {std::ceil(w), h};
    float top = 0;
    for (auto& l : lines) {
        l.top = top;
        float x = 0;
        if (align == TextAlign::CENTER) {
            // Rounded down to a whole pixel: a line of 40 in a block of 101 starts at 30, not
            // 30.5.
            x = std::floor((block.size.x - l.width) / 2);
        } else if (align == TextAlign::RIGHT) {
            x = block.size.x - l.width;
        }
        for (auto& p : l.pieces) {
            p.x = x;
            x += p.width;
        }
        top += float(l.height);
    }
    block.lines = std::move(lines);
    return block;
}

// Blends the glyphs over the target in straight alpha, taking only the coverage from the surface
// and the colour from the run. Pixels falling outside the target are skipped.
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
        // Steps by pitch because SDL may pad the rows of a surface.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(glyphs->pixels) +
                                                            y * glyphs->pitch);
        for (int x = 0; x < glyphs->w; ++x) {
            const int tx = left + x;
            if (tx < 0 || tx >= target.width()) {
                continue;
            }
            const int coverage = int(float((row[x] >> 24) & 0xFF) * a + 0.5f);
            // Besides saving work, this keeps oa above zero for the divisions below.
            if (coverage == 0) {
                continue;
            }
            uint8_t* d = out + (size_t(ty) * size_t(target.width()) + size_t(tx)) * 4;
            const int inv = 255 - coverage;
            // The share of the old pixel that stays visible. Red 255 at coverage 128 over opaque
            // black gives da 127, oa 255 and a red of 128; over a transparent pixel da is 0 and
            // the run's colour is stored unmixed.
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

int TextBlock::RunAt(Vec2 point) const {
    for (const auto& line : lines) {
        // The lower edge belongs to the next line, and likewise the right edge of a piece to the
        // next piece, so a point on a border hits one of them.
        if (point.y < line.top || point.y >= line.top + float(line.height)) {
            continue;
        }
        for (const auto& p : line.pieces) {
            if (!p.space && point.x >= p.x && point.x < p.x + p.width) {
                return int(p.run);
            }
        }
        // A blank between two words of the same run belongs to it (a link of several words is one target).
        for (size_t i = 1; i + 1 < line.pieces.size(); ++i) {
            const auto& p = line.pieces[i];
            if (p.space && point.x >= p.x && point.x < p.x + p.width &&
                line.pieces[i - 1].run == line.pieces[i + 1].run && line.pieces[i - 1].run == p.run) {
                return int(p.run);
            }
        }
    }
    return -1;
}

TextBlock TextRasterizer::Lay(std::span<const TextRun> runs, const TextLayout& layout) {
    return Place(Layout(runs, layout), layout.align);
}

Vec2 TextRasterizer::Measure(std::span<const TextRun> runs, const TextLayout& layout) {
    // Goes through the same layout as Render, so the measured size agrees with the texture drawn
    // from the same arguments.
    return Lay(runs, layout).size;
}

std::shared_ptr<Texture> TextRasterizer::Render(std::span<const TextRun> runs, const TextLayout& layout) {
    return Render(Lay(runs, layout), runs);
}

std::shared_ptr<Texture> TextRasterizer::Render(const TextBlock& block, std::span<const TextRun> runs) {
    // Less than a pixel either way, as for empty text, yields no texture.
    if (block.size.x < 1 || block.size.y < 1) {
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(int(block.size.x), int(block.size.y), "text");
    for (const auto& line : block.lines) {
        for (const auto& p : line.pieces) {
            if (p.space || p.run >= runs.size()) {
                continue;
            }
            const TextRun& run = runs[p.run];
            TTF_Font* font = FontOf(run);
            if (!font) {
                continue;
            }
            // Drawn in opaque white because Composite applies the run's colour and alpha.
            SDL_Surface* s = TTF_RenderUTF8_Blended(font, p.text.c_str(), SDL_Color{255, 255, 255, 255});
            if (s) {
                // Puts all fonts of a line on one baseline: with a line ascent of 30, a font with
                // ascent 20 starts 10 pixels lower.
                Composite(*texture, s, int(std::lround(p.x)), int(line.top) + line.ascent - TTF_FontAscent(font),
                          run.color);
                SDL_FreeSurface(s);
            }
        }
    }
    texture->MarkChanged();
    return texture;
}

size_t TextRasterizer::CountCharacters(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++count) {
        // An invalid byte counts as one character, which matches the single replacement
        // SanitizeUtf8 writes for it.
        i += std::max<size_t>(1, ValidSequence(text, i));
    }
    return count;
}

std::string TextRasterizer::SanitizeUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (const size_t len = ValidSequence(text, i)) {
            out.append(text.substr(i, len));
            i += len;
        } else {
            // The replacement is itself a valid three-byte sequence, so the result passes
            // ValidSequence throughout. Only one input byte is consumed, so a three-byte character
            // cut after its second byte yields two replacements, and the output can outgrow the
            // reserved size.
            out.append("\xEF\xBF\xBD");
            ++i;
        }
    }
    return out;
}

}  // namespace engine
