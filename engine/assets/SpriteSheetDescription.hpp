#pragma once
// The JSON beside a sprite sheet's or atlas's PNG (rects in pixels from the top-left):
//
//     {"pixelsPerUnit": 100, "sprites": [
//         {"name": "sword", "rect": [0, 0, 32, 32], "pivot": [0.5, 0.5], "border": [0, 0, 0, 0]}]}
//
// A single sprite may have one too, without "sprites", for its pivot, border and pixels per unit.
#include "engine/runtime/Math.hpp"

#include <boost/describe/class.hpp>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SpriteSlice {
    std::string name;
    std::array<float, 4> rect{};  // x, y, width, height
    std::array<float, 2> pivot{0.5f, 0.5f};
    std::array<float, 4> border{};  // left, bottom, right, top
};
BOOST_DESCRIBE_STRUCT(SpriteSlice, (), (name, rect, pivot, border))

struct SpriteSheetDescription {
    float pixelsPerUnit = 100.0f;
    std::array<float, 2> pivot{0.5f, 0.5f};
    std::array<float, 4> border{};
    std::vector<SpriteSlice> sprites;

    // none (and a log line naming the file) when the text does not describe a sheet.
    static std::optional<SpriteSheetDescription> Parse(std::string_view text, std::string_view file);
};
BOOST_DESCRIBE_STRUCT(SpriteSheetDescription, (), (pixelsPerUnit, pivot, border, sprites))

}  // namespace engine
