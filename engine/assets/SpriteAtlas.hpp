#pragma once
// All sprites packed into one atlas texture, in the order its description lists them.
#include "engine/render/Sprite.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SpriteAtlas {
    std::string name;
    std::vector<std::shared_ptr<Sprite>> sprites;

    std::shared_ptr<Sprite> GetSprite(std::string_view spriteName) const {
        for (const auto& sprite : sprites) {
            if (sprite->name == spriteName) {
                return sprite;
            }
        }
        return nullptr;
    }
};

}  // namespace engine
