/*
 * Counts the users of each cached sprite array and drops the array when the last one lets go. One
 * map holds the entries by key and a second leads from a sprite's pointer back to its key, so
 * callers can count or release with just the array in hand. Both maps have to change together, or
 * a sprite would lead to an entry that is gone.
 */
#include "framework/assets/ArraySpritesCache.hpp"

#include "framework/assets/SpritesCache.hpp"

// The handler lets the dictionary's own removals clear the pointer map too. It captures this, so
// the object must not be copied or moved.
ArraySpritesCache::ArraySpritesCache() {
    spritesCache.AddRemoveHandler(
        [this](const std::string& key, const Entry& entry) { RemoveFromSpriteCacheById(key, entry); });
}

ArraySpritesCache::Sprites ArraySpritesCache::GetSpriteFromCache(const std::string& bundleName,
                                                                 const std::string& assetName) {
    Entry* entry = spritesCache.Find(SpritesCache::Key(bundleName, assetName));
    if (entry == nullptr) {
        return {};
    }
    ++entry->referencedCount;
    return entry->sprites;
}

void ArraySpritesCache::AddSpriteToCache(const std::string& bundleName, const std::string& assetName,
                                         const Sprites& sprites) {
    const std::string key = SpritesCache::Key(bundleName, assetName);
    // Adding a key that is already present changes nothing, not even its count.
    if (sprites.empty() || spritesCache.ContainsKey(key)) {
        return;
    }
    // The count starts at 1 for the caller that adds the array.
    spritesCache.Add(key, Entry{sprites, 1});
    for (const auto& sprite : sprites) {
        if (sprite) {
            // A sprite that sits in two arrays leads to the one added last.
            spriteCacheById[sprite.get()] = key;
        }
    }
}

ArraySpritesCache::Entry* ArraySpritesCache::EntryOf(const Sprites& sprites, std::string* key) {
    if (sprites.empty() || !sprites.front()) {
        return nullptr;
    }
    const auto it = spriteCacheById.find(sprites.front().get());
    if (it == spriteCacheById.end()) {
        return nullptr;
    }
    *key = it->second;
    return spritesCache.Find(it->second);
}

void ArraySpritesCache::AddSpriteReferences(const Sprites& sprites) {
    std::string key;
    if (Entry* entry = EntryOf(sprites, &key)) {
        ++entry->referencedCount;
    }
}

void ArraySpritesCache::TryUnloadSprite(const Sprites& sprites) {
    std::string key;
    Entry* entry = EntryOf(sprites, &key);
    // With a count of 2 this leaves 1 and returns; the next call reaches 0 and releases the array.
    if (entry == nullptr || --entry->referencedCount > 0) {
        return;
    }
    // The copy keeps the sprites alive after Remove ends the entry, so the pointers announced
    // below are still valid.
    const Sprites released = entry->sprites;
    RemoveFromSpriteCacheById(key, *entry);
    spritesCache.Remove(key);
    for (const auto& sprite : released) {
        SpritesCache::NotifyUnloaded(sprite.get());
    }
}

void ArraySpritesCache::RemoveFromSpriteCacheById(const std::string& key, const Entry& entry) {
    for (const auto& sprite : entry.sprites) {
        // The key is compared because the sprite may by now lead to a newer array, whose link must
        // stay.
        if (const auto it = sprite ? spriteCacheById.find(sprite.get()) : spriteCacheById.end();
            it != spriteCacheById.end() && it->second == key) {
            spriteCacheById.erase(it);
        }
    }
}

// Gives -1 for an array that is not cached, is empty or starts with a null sprite.
int ArraySpritesCache::ReferenceCount(const Sprites& sprites) const {
    if (sprites.empty() || !sprites.front()) {
        return -1;
    }
    const auto it = spriteCacheById.find(sprites.front().get());
    if (it == spriteCacheById.end()) {
        return -1;
    }
    const Entry* entry = spritesCache.Find(it->second);
    return entry ? entry->referencedCount : -1;
}
