#pragma once
// Rich-text markup to styled runs: <b>, <i>, <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name>, <size=N>,
// <font="Font asset"> and <link="address">, each closed by its </tag> (values may be quoted or not). A tag
// that does not parse, an unknown tag, or a closing tag without its opening, is shown as text; a tag left
// open lasts to the end. A font asset nobody registered keeps the text in its font (logged once).
#include "engine/render/TextRasterizer.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

class RichText {
public:
    // Runs of text with base's look changed by the tags; sizes stay in the units of base.size. Runs inside
    // a link carry its index in links (its address), counted from 0 in the order the links open.
    static std::vector<TextRun> Parse(std::string_view text, const TextRun& base,
                                      std::vector<std::string>* links = nullptr);
    // The text without its tags (what Parse shows).
    static std::string StripTags(std::string_view text);
    // Characters (code points) that the text shows, tags not counted.
    static size_t CharacterCount(std::string_view text);
    // "#RRGGBB", "#RRGGBBAA" or a colour name (red, green, blue, white, black, yellow, cyan, magenta,
    // orange, grey/gray).
    static std::optional<Color> ParseColor(std::string_view text);
};

}  // namespace engine::ui
