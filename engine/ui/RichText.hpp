#pragma once
// Rich-text markup to styled runs: <b>, <i>, <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name>, <size=N>,
// each closed by its </tag>. A tag that does not parse, or a closing tag without its opening, is shown as
// text; a tag left open lasts to the end.
#include "engine/render/TextRasterizer.hpp"

#include <optional>
#include <string_view>
#include <vector>

namespace engine::ui {

class RichText {
public:
    // Runs of text with base's look changed by the tags; sizes stay in the units of base.size.
    static std::vector<TextRun> Parse(std::string_view text, const TextRun& base);
    // The text without its tags (what Parse shows).
    static std::string StripTags(std::string_view text);
    // "#RRGGBB", "#RRGGBBAA" or a colour name (red, green, blue, white, black, yellow, cyan, magenta,
    // orange, grey/gray).
    static std::optional<Color> ParseColor(std::string_view text);
};

}  // namespace engine::ui
