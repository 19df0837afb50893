#pragma once
// Lays out styled runs of UTF-8 text into lines and renders them into a texture (SDL2_ttf).
#include "engine/render/FontLibrary.hpp"
#include "engine/render/Texture.hpp"
#include "engine/runtime/Math.hpp"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// One piece of text with one look; sizes are in pixels.
struct TextRun {
    std::string text;
    Color color = Color::White();
    int size = 14;
    FontStyle style = FontStyle::NORMAL;
    int font = FontLibrary::DEFAULT_FACE;
    int link = -1;  // which link of the text this run belongs to; -1: none
    bool operator==(const TextRun&) const = default;
};

enum class TextAlign { LEFT = 0, CENTER = 1, RIGHT = 2 };

struct TextLayout {
    float wrapWidth = 0.0f;  // pixels; 0 or less: lines break only at '\n'
    TextAlign align = TextAlign::LEFT;
    float lineSpacing = 1.0f;
    bool operator==(const TextLayout&) const = default;
};

// A laid-out block: lines of words and blanks with their places, in pixels from the block's top-left.
struct TextPiece {
    size_t run = 0;
    std::string text;
    float x = 0;
    float width = 0;
    bool space = false;
};

struct TextLine {
    std::vector<TextPiece> pieces;
    float width = 0;  // without trailing blanks
    float top = 0;
    int ascent = 0;
    int height = 0;
};

struct TextBlock {
    std::vector<TextLine> lines;
    Vec2 size;  // zero for no text
    // The run under a point of the block (pixels from its top-left), or -1 (blanks and margins).
    int RunAt(Vec2 point) const;
};

class TextRasterizer {
public:
    static TextBlock Lay(std::span<const TextRun> runs, const TextLayout& layout);
    // Renders a block laid out from these runs.
    static std::shared_ptr<Texture> Render(const TextBlock& block, std::span<const TextRun> runs);

    // Size in pixels of the laid-out block (zero for no text).
    static Vec2 Measure(std::span<const TextRun> runs, const TextLayout& layout);
    // The block as straight-alpha RGBA; nullptr for no visible text.
    static std::shared_ptr<Texture> Render(std::span<const TextRun> runs, const TextLayout& layout);
    // Replaces invalid UTF-8 sequences with U+FFFD (text from the server is not trusted).
    static std::string SanitizeUtf8(std::string_view text);
    // Characters (code points) of the text; a byte that starts no valid sequence counts as one.
    static size_t CountCharacters(std::string_view text);
};

}  // namespace engine
