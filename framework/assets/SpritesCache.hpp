#pragma once
// The bundle loader's reference-counted cache of single sprites, keyed "{bundle}#{asset}". A sprite enters
// with count 1; each component that shows it adds one and takes one away when it stops. At 0 the sprite
// leaves this cache and every asset manager's cache, so its texture goes once the last holder lets go and
// no later request is served a released sprite.
#include "engine/render/Sprite.hpp"
#include "framework/assets/LimitedSizeDictionary.hpp"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

class SpritesCache {
public:
    struct Entry {
        std::shared_ptr<engine::Sprite> sprite;
        int referencedCount = 0;
    };
    static constexpr int SIZE = 100;
    static constexpr std::string_view spriteKey = "{0}#{1}";

    SpritesCache();

    std::shared_ptr<engine::Sprite> GetSpriteFromCache(const std::string& bundleName,
                                                       const std::string& assetName) const;
    void AddSpriteToCache(const std::string& bundleName, const std::string& assetName,
                          const std::shared_ptr<engine::Sprite>& sprite);
    void AddSpriteReferences(const engine::Sprite* sprite);
    void TryUnloadSprite(const engine::Sprite* sprite);
    // Told by the size limit of an entry pushed out: its sprite's references are no longer counted.
    void RemoveFromSpriteCacheById(const std::string& key, const Entry& entry);

    // -1 when the sprite is not counted.
    int ReferenceCount(const engine::Sprite* sprite) const;

    // Everything that keeps sprites (the asset managers) listens here for sprites released at count 0.
    static int AddUnloadListener(std::function<void(const engine::Sprite*)> listener);
    static void RemoveUnloadListener(int id);
    static void NotifyUnloaded(const engine::Sprite* sprite);

    static std::string Key(const std::string& bundleName, const std::string& assetName) {
        return bundleName + "#" + assetName;
    }

private:
    LimitedSizeDictionary<std::string, Entry> spritesCache{SIZE};
    std::unordered_map<const engine::Sprite*, std::string> spriteCacheById;
};
