/*
 * Counts the users of cached sprites and announces each one whose count runs out. Two maps work
 * together: spritesCache holds the entries by text key, and spriteCacheById leads from a sprite's
 * address back to its key, so that components can count with only the pointer. The listeners are
 * shared by all SpritesCache objects, and an id stays valid until it is removed.
 */
#include "framework/assets/SpritesCache.hpp"

#include <map>

namespace {

std::map<int, std::function<void(const engine::Sprite*)>>& Listeners() {
    // Built on first use, so registering does not depend on the order in which statics are
    // initialised.
    static std::map<int, std::function<void(const engine::Sprite*)>> listeners;
    return listeners;
}
int nextListenerId = 1;

}  // namespace

SpritesCache::SpritesCache() {
    spritesCache.AddRemoveHandler(
        [this](const std::string& key, const Entry& entry) { RemoveFromSpriteCacheById(key, entry); });
}

std::shared_ptr<engine::Sprite> SpritesCache::GetSpriteFromCache(const std::string& bundleName,
                                                                 const std::string& assetName) const {
    const Entry* entry = spritesCache.Find(Key(bundleName, assetName));
    return entry ? entry->sprite : nullptr;
}

void SpritesCache::AddSpriteToCache(const std::string& bundleName, const std::string& assetName,
                                    const std::shared_ptr<engine::Sprite>& sprite) {
    const std::string key = Key(bundleName, assetName);
    // A key already present keeps its first sprite and its count.
    if (!sprite || spritesCache.ContainsKey(key)) {
        return;
    }
    spritesCache.Add(key, Entry{sprite, 1});
    spriteCacheById[sprite.get()] = key;
}

void SpritesCache::AddSpriteReferences(const engine::Sprite* sprite) {
    const auto it = sprite ? spriteCacheById.find(sprite) : spriteCacheById.end();
    if (it == spriteCacheById.end()) {
        return;
    }
    if (Entry* entry = spritesCache.Find(it->second)) {
        ++entry->referencedCount;
    }
}

// Takes one reference away. A sprite added (1) and shown by one component (2) survives the first
// call and is dropped by the second.
void SpritesCache::TryUnloadSprite(const engine::Sprite* sprite) {
    const auto it = sprite ? spriteCacheById.find(sprite) : spriteCacheById.end();
    if (it == spriteCacheById.end()) {
        return;
    }
    // Copied because erasing the index entry destroys the string that the removal still needs.
    const std::string key = it->second;
    Entry* entry = spritesCache.Find(key);
    if (entry == nullptr || --entry->referencedCount > 0) {
        return;
    }
    spriteCacheById.erase(it);
    spritesCache.Remove(key);
    // Sent after the entry is gone, which may have freed the sprite, so listeners may compare this
    // address but must not read through it.
    NotifyUnloaded(sprite);
}

void SpritesCache::RemoveFromSpriteCacheById(const std::string& key, const Entry& entry) {
    // Only when the index still points at this entry: the same sprite may be cached under a newer key.
    if (const auto it = entry.sprite ? spriteCacheById.find(entry.sprite.get()) : spriteCacheById.end();
        it != spriteCacheById.end() && it->second == key) {
        spriteCacheById.erase(it);
    }
}

int SpritesCache::ReferenceCount(const engine::Sprite* sprite) const {
    const auto it = sprite ? spriteCacheById.find(sprite) : spriteCacheById.end();
    if (it == spriteCacheById.end()) {
        return -1;
    }
    const Entry* entry = spritesCache.Find(it->second);
    return entry ? entry->referencedCount : -1;
}

int SpritesCache::AddUnloadListener(std::function<void(const engine::Sprite*)> listener) {
    const int id = nextListenerId++;
    Listeners()[id] = std::move(listener);
    return id;
}

void SpritesCache::RemoveUnloadListener(int id) {
    Listeners().erase(id);
}

void SpritesCache::NotifyUnloaded(const engine::Sprite* sprite) {
    auto listeners = Listeners();  // a listener may remove itself
    for (auto& [id, listener] : listeners) {
        listener(sprite);
    }
}
