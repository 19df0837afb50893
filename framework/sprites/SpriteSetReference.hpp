#pragma once
// The one reference a frame animation holds in the bundle loader's cache of sprite sets. As with
// SpriteReference, only a set that was really counted is released, so frames the component did not take
// from the cache (made by code, from an atlas) never lose a reference that someone else holds.
#include "engine/render/Sprite.hpp"

#include <memory>
#include <vector>

class SpriteSetReference {
public:
    using Sprites = std::vector<std::shared_ptr<engine::Sprite>>;

    // Counts the new set, then releases the one counted before: taking the set held again leaves its count
    // as it was.
    void Replace(const Sprites& sprites);
    // Releases the counted set, if any.
    void Release();
    bool holds() const { return !counted_.empty(); }
    bool Contains(const engine::Sprite* sprite) const;

private:
    Sprites counted_;
};
