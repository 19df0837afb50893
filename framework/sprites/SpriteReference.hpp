#pragma once
// The one reference a sprite component holds in the bundle loader's sprite cache. Only a sprite that was
// really counted is released, so a sprite the component did not take from the cache (one set on the
// template, a web picture) never loses a reference that someone else holds.
#include "engine/render/Sprite.hpp"

#include <memory>

class SpriteReference {
public:
    // Counts the new sprite, then releases the one counted before: showing the same sprite again
    // leaves its count as it was.
    void Replace(const std::shared_ptr<engine::Sprite>& sprite);
    // Releases the counted sprite, if any.
    void Release();
    bool holds() const { return counted_ != nullptr; }

private:
    std::shared_ptr<engine::Sprite> counted_;
};
