#pragma once
// A region of a texture drawn as one picture. A sprite sheet is several sprites over one texture.
#include "engine/render/Texture.hpp"
#include "engine/runtime/Math.hpp"

#include <memory>
#include <string>
#include <utility>

namespace engine {

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    // Pixels of the texture, x from the left and y from the top (the image's row order).
    Rect rect;
    // Point the sprite is placed by, as a fraction of its rect from the bottom-left (0.5, 0.5: centre).
    Vec2 pivot{0.5f, 0.5f};
    // Texture pixels per world unit, for sprites drawn in the 2D world.
    float pixelsPerUnit = 100.0f;
    // Nine-slice borders in pixels (left, bottom, right, top); zero: not sliced.
    float borderLeft = 0.0f;
    float borderBottom = 0.0f;
    float borderRight = 0.0f;
    float borderTop = 0.0f;

    // Size in pixels.
    Vec2 size() const { return {rect.width, rect.height}; }
    // The region as a share of the texture (v from the top); the whole of it without pixels.
    Rect uvRect() const {
        if (!texture || texture->empty()) {
            return {0, 0, 1, 1};
        }
        const float tw = float(texture->width());
        const float th = float(texture->height());
        return {rect.x / tw, rect.y / th, rect.width / tw, rect.height / th};
    }
    bool hasBorder() const { return borderLeft > 0 || borderBottom > 0 || borderRight > 0 || borderTop > 0; }

    // A sprite over part of a texture (rect in pixels from the top-left).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect,
                                          Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
                                          std::string name = {}) {
        auto sprite = std::make_shared<Sprite>();
        sprite->name = std::move(name);
        sprite->texture = std::move(texture);
        sprite->rect = rect;
        sprite->pivot = pivot;
        sprite->pixelsPerUnit = pixelsPerUnit;
        return sprite;
    }
    // A sprite over the whole texture, named after it unless a name is given.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, std::string name = {}) {
        Rect rect{0, 0, texture ? float(texture->width()) : 0.0f, texture ? float(texture->height()) : 0.0f};
        if (name.empty() && texture) {
            name = texture->name();
        }
        return Create(std::move(texture), rect, {0.5f, 0.5f}, 100.0f, std::move(name));
    }
};

}  // namespace engine
