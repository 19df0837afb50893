/*
 * Ties the inherited cache of sprite arrays to the unload notices of SpritesCache, so released
 * sprites are forgotten, and keeps the first woken manager as Instance.
 */
#include "framework/assets/SpritesArrayManager.hpp"

#include "engine/templates/ComponentRegistry.hpp"
#include "framework/assets/SpritesCache.hpp"

SpritesArrayManager::~SpritesArrayManager() {
    // Must run before the captured this becomes invalid; 0 means never registered.
    if (unloadListener_ != 0) {
        SpritesCache::RemoveUnloadListener(unloadListener_);
    }
    if (Instance == this) {
        Instance = nullptr;
    }
}

void SpritesArrayManager::Awake() {
    unloadListener_ =
        SpritesCache::AddUnloadListener([this](const engine::Sprite* sprite) { ForgetAsset(sprite); });
    if (Instance == nullptr) {
        Instance = this;
        ClearCache();
    }
}

void SpritesArrayManager::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

ENGINE_REGISTER_COMPONENT(SpritesArrayManager);
