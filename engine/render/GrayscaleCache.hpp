#pragma once
// Desaturated copies of textures for greyed-out pictures and labels: made once per texture (and per
// change of its pixels), shared by every graphic that greys it, dropped when the texture goes.
#include "engine/render/Texture.hpp"
#include "engine/runtime/Math.hpp"

#include <cstddef>
#include <memory>

namespace engine {

class GrayscaleCache {
public:
    // Copies kept at most; the oldest go first (a texture greyed again is copied again).
    static constexpr size_t MAX_ENTRIES = 64;

    // The grey copy of source (none for none or an empty texture).
    static std::shared_ptr<Texture> Get(const std::shared_ptr<Texture>& source);
    static size_t size();
    static void Clear();

    // A colour's grey of the same brightness.
    static Color Desaturate(Color c);
};

}  // namespace engine
