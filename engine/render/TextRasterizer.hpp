#pragma once
// Lays out styled runs of UTF-8 text into lines and renders them into a texture (SDL2_ttf).
#include "engine/render/FontLibrary.hpp"
#include "engine/render/Texture.hpp"
#include "engine/runtime/Math.hpp"

#include <memory>
#include <span>
#include <string>

namespace engine {

// One piece of text with one look; sizes are in pixels.
struct TextRun {
    std::string text;
    Color color = Color::White();
    int size = 14;
    FontStyle style = FontStyle::NORMAL;
    bool operator==(const TextRun&) const = default;
};

enum class TextAlign { LEFT = 0, CENTER = 1, RIGHT = 2 };

struct TextLayout {
    float wrapWidth = 0.0f;  // pixels; 0 or less: lines break only at '\n'
    TextAlign align = TextAlign::LEFT;
    float lineSpacing = 1.0f;
    bool operator==(const TextLayout&) const = default;
};

class TextRasterizer {
public:
    // Size in pixels of the laid-out block (zero for no text).
    static Vec2 Measure(std::span<const TextRun> runs, const TextLayout& layout);
    // The block as straight-alpha RGBA; nullptr for no visible text.
    static std::shared_ptr<Texture> Render(std::span<const TextRun> runs, const TextLayout& layout);
    // Replaces invalid UTF-8 sequences with U+FFFD (text from the server is not trusted).
    static std::string SanitizeUtf8(std::string_view text);
};

}  // namespace engine
