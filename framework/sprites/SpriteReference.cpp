/*
 * Keeps one component's share in the loader's sprite counts balanced: Replace adds a reference for
 * the new sprite, then has Release give back the old one. Both rely on counted_, which is filled
 * only after a reference was added.
 */
#include "framework/sprites/SpriteReference.hpp"

#include "engine/log/Log.hpp"
#include "framework/assets/AssetBundleManager.hpp"

namespace {

bool IsCounted(const AssetBundles::AssetBundleManager& loader, const engine::Sprite* sprite) {
    return loader.spritesCache && loader.spritesCache->ReferenceCount(sprite) >= 0;
}

}  // namespace

void SpriteReference::Replace(const std::shared_ptr<engine::Sprite>& sprite) {
    auto* loader = AssetBundles::AssetBundleManager::Instance;
    if (loader == nullptr) {
        Release();
        return;
    }
    std::shared_ptr<engine::Sprite> counted;
    if (sprite && IsCounted(*loader, sprite.get())) {
        loader->AddSpriteReferences(sprite);
        counted = sprite;
    }
    // Comes after the new sprite was counted: for the same sprite a count of 1 goes to 2 and back,
    // never through 0.
    Release();
    counted_ = std::move(counted);
}

void SpriteReference::Release() {
    if (!counted_) {
        return;
    }
    auto sprite = std::move(counted_);
    counted_.reset();
    auto* loader = AssetBundles::AssetBundleManager::Instance;
    if (loader == nullptr) {
        engine::Log::Warning("Can`t unload sprites: AssetBundleManager.Instance == null");
        return;
    }
    loader->TryUnloadSprite(sprite);
}
