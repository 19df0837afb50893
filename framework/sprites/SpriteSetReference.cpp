/*
 * Pairs each reference added for a frame set with one release. The cache is asked about the whole
 * set, not its single sprites, so counted_ keeps a full copy to release by.
 */
#include "framework/sprites/SpriteSetReference.hpp"

#include "engine/log/Log.hpp"
#include "framework/assets/AssetBundleManager.hpp"

#include <algorithm>

void SpriteSetReference::Replace(const Sprites& sprites) {
    auto* loader = AssetBundles::AssetBundleManager::Instance;
    if (loader == nullptr) {
        Release();
        return;
    }
    Sprites counted;
    if (loader->arraySpritesCache && loader->arraySpritesCache->ReferenceCount(sprites) >= 0) {
        loader->AddSpriteReferences(sprites);
        counted = sprites;
    }
    // Released last, so that taking the same set again does not let its count drop in between.
    Release();
    counted_ = std::move(counted);
}

void SpriteSetReference::Release() {
    if (counted_.empty()) {
        return;
    }
    Sprites sprites = std::move(counted_);
    counted_.clear();
    auto* loader = AssetBundles::AssetBundleManager::Instance;
    if (loader == nullptr) {
        engine::Log::Warning("Can`t unload sprites: AssetBundleManager.Instance == null");
        return;
    }
    loader->TryUnloadSprite(sprites);
}

// Compares addresses, not contents. Null gives false even if the set has an empty slot.
bool SpriteSetReference::Contains(const engine::Sprite* sprite) const {
    return sprite != nullptr && std::any_of(counted_.begin(), counted_.end(),
                                            [sprite](const auto& frame) { return frame.get() == sprite; });
}
