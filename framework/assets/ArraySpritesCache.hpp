#pragma once
// The reference-counted cache of sprite arrays (sheets), keyed "{bundle}#{asset}"; an array is counted
// through its first sprite. A hit counts one more reference. At 0 the array leaves this cache and every
// asset manager's cache.
#include "engine/render/Sprite.hpp"
#include "framework/assets/LimitedSizeDictionary.hpp"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class ArraySpritesCache {
public:
    using Sprites = std::vector<std::shared_ptr<engine::Sprite>>;
    struct Entry {
        Sprites sprites;
        int referencedCount = 0;
    };
    static constexpr int SIZE = 20;

    ArraySpritesCache();

    // Empty on a miss.
    Sprites GetSpriteFromCache(const std::string& bundleName, const std::string& assetName);
    void AddSpriteToCache(const std::string& bundleName, const std::string& assetName,
                          const Sprites& sprites);
    void AddSpriteReferences(const Sprites& sprites);
    void TryUnloadSprite(const Sprites& sprites);
    void RemoveFromSpriteCacheById(const std::string& key, const Entry& entry);

    int ReferenceCount(const Sprites& sprites) const;

private:
    Entry* EntryOf(const Sprites& sprites, std::string* key);

    LimitedSizeDictionary<std::string, Entry> spritesCache{SIZE};
    std::unordered_map<const engine::Sprite*, std::string> spriteCacheById;
};
