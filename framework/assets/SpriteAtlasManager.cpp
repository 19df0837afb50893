/*
 * Answers requests for sprite sets from a per-bundle cache or, on a miss, through the asset bundle
 * loader. An address is split into bundle and asset name. A cached set is handed over before the
 * call returns, while a loaded one arrives in a callback that stores it first and then passes it
 * to the receiver. Each manager also listens to SpritesCache from Awake until its destructor and
 * drops the sets that hold a released sprite, so this cache does not keep that sprite alive.
 */
#include "framework/assets/SpriteAtlasManager.hpp"

#include "engine/assets/SpriteAtlas.hpp"
#include "engine/log/Log.hpp"
#include "framework/assets/AssetBundleManager.hpp"
#include "framework/assets/SpritesCache.hpp"

#include <algorithm>
#include "engine/templates/ComponentRegistry.hpp"

void SpriteAtlasManager::AssetActionWrapper::SetAssets(Sprites assets, const std::string&) {
    // Calling an empty std::function throws, so a missing action is logged instead.
    if (!assetAction) {
        engine::Log::Error("Asset action is null");
        return;
    }
    assetAction(std::move(assets));
}

SpriteAtlasManager::~SpriteAtlasManager() {
    // The listener captures this, so it must be gone before the object is. Ids start at 1, which
    // leaves 0 to mean that Awake never registered.
    if (unloadListener_ != 0) {
        SpritesCache::RemoveUnloadListener(unloadListener_);
    }
    if (Instance == this) {
        Instance = nullptr;
    }
}

void SpriteAtlasManager::Awake() {
    // Registered whether or not this manager becomes Instance, because each manager has a cache of
    // its own to keep in step.
    unloadListener_ =
        SpritesCache::AddUnloadListener([this](const engine::Sprite* sprite) { ForgetSprite(sprite); });
    if (Instance == nullptr) {
        Instance = this;
        ClearCache();
    }
}

void SpriteAtlasManager::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

bool SpriteAtlasManager::GetAssetsFromAtlas(const std::string& url, std::function<void(Sprites)> action) {
    // The ReceiverRef owns the wrapper, and its copy inside the load callback keeps the action
    // alive until the answer comes.
    return GetAssetsFromAtlas(url, ReceiverRef<Receiver>(std::shared_ptr<Receiver>(
                                       std::make_shared<AssetActionWrapper>(std::move(action)))));
}

// True means the request was answered from the cache or handed to the loader, not that sprites
// exist: a load that finds nothing still reaches the receiver, with an empty set. After false the
// receiver is not called.
bool SpriteAtlasManager::GetAssetsFromAtlas(const std::string& url, ReceiverRef<Receiver> receiver) {
    if (url.empty()) {
        engine::Log::Error("Empty asset url!!!");
        return false;
    }
    const auto hash = url.find('#');
    // Exactly one '#' is accepted: "ui#icon" passes, "ui" and "ui#a#b" do not.
    if (hash == std::string::npos || url.find('#', hash + 1) != std::string::npos) {
        engine::Log::Error("Invalid asset url: " + url);
        return false;
    }
    AssetBundleInfo info = AssetBundleInfo::FromUrl(std::string_view(url).substr(0, hash));
    std::string assetName = url.substr(hash + 1);
    bool atlas = false;
    if (const auto colon = assetName.find(':');
        colon != std::string::npos && assetName.substr(0, colon) == ATLAS_PREFIX) {
        // The name ends at a second colon if there is one. In "atlas:Icons:x" the colons are at 5
        // and 11, so 5 characters from position 6 are taken: "Icons". A name with another prefix,
        // or none, is left whole and loaded as a single sprite.
        const auto next = assetName.find(':', colon + 1);
        assetName =
            assetName.substr(colon + 1, next == std::string::npos ? std::string::npos : next - colon - 1);
        atlas = true;
    }
    if (!info.IsAssetBundle() || assetName.empty()) {
        engine::Log::Error("Not a bundle or empty assetName: " + url);
        return false;
    }
    // Looked up by the parsed bundle name and the asset name without its prefix, the same pair
    // that the answer below passes to Store.
    if (const auto it = cache.find(info.name); it != cache.end()) {
        if (const Sprites* cached = it->second.Find(assetName)) {
            if (auto* r = receiver.Get()) {
                r->SetAssets(*cached, url);
            }
            return true;
        }
    }
    auto* loader = AssetBundles::AssetBundleManager::Instance;
    if (loader == nullptr) {
        engine::Log::Error("No asset bundle manager to load " + url);
        return false;
    }
    // A load may end after this manager is gone, so the answer goes through a Ref and checks it
    // instead of using this. The receiver is served even then.
    engine::Ref<engine::Component> self(this);
    auto answer = [self, receiver](const AssetBundleInfo& bundle, const std::string& name, Sprites sprites,
                                   bool found) {
        auto* manager = static_cast<SpriteAtlasManager*>(self.Get());
        // Only found assets are stored, so a failed load is tried again on the next request.
        // Storing comes before the answer because the set is moved away there.
        if (manager && found) {
            manager->Store(bundle.name, name, sprites);
        }
        if (auto* r = receiver.Get()) {
            r->SetAssets(std::move(sprites), bundle.rawUrl + "#" + name);
        }
    };
    if (atlas) {
        loader->GetFromAssetBundle<engine::SpriteAtlas>(
            std::move(info), std::move(assetName),
            [answer](AssetBundles::AssetBundleResponse<engine::SpriteAtlas> r) {
                Sprites sprites;
                if (r.asset) {
                    // Sorting works on a copy, which leaves the loaded atlas in its own order.
                    // Sprites with equal names keep their atlas order.
                    sprites = r.asset->sprites;
                    std::stable_sort(sprites.begin(), sprites.end(),
                                     [](const auto& a, const auto& b) { return a->name < b->name; });
                }
                answer(r.bundleInfo, r.assetName, std::move(sprites), r.asset != nullptr);
            });
    } else {
        loader->GetFromAssetBundle<engine::Sprite>(
            std::move(info), std::move(assetName),
            [answer](AssetBundles::AssetBundleResponse<engine::Sprite> r) {
                Sprites sprites;
                if (r.asset) {
                    sprites.push_back(r.asset);
                }
                answer(r.bundleInfo, r.assetName, std::move(sprites), r.asset != nullptr);
            });
    }
    return true;
}

void SpriteAtlasManager::Store(const std::string& bundleName, const std::string& assetName,
                               const Sprites& sprites) {
    // The size limit is applied only when the bundle is new; a bundle already present keeps its
    // sets.
    cache.try_emplace(bundleName, CACHE_SIZE).first->second.Add(assetName, sprites);
}

void SpriteAtlasManager::TryRemoveFromCache(const std::vector<std::string>& urls) {
    for (const auto& url : urls) {
        // The whole text is tried as a bundle name first. Only when no such bundle is cached is it
        // split as an address.
        if (cache.erase(url) != 0) {
            continue;
        }
        const auto hash = url.find('#');
        if (hash == std::string::npos) {
            continue;
        }
        const AssetBundleInfo info = AssetBundleInfo::FromUrl(std::string_view(url).substr(0, hash));
        std::string assetName = url.substr(hash + 1);
        // Sets are keyed without the prefix, so "atlas:Icons" has to become "Icons" to match; 6 is
        // the length of "atlas:".
        if (assetName.starts_with("atlas:")) {
            assetName = assetName.substr(6);
        }
        if (const auto it = cache.find(info.name); it != cache.end()) {
            it->second.Remove(assetName);
        }
    }
}

// Compares addresses only and never reads through the pointer. One match drops the whole set,
// since a set with a gap would be served as if complete.
void SpriteAtlasManager::ForgetSprite(const engine::Sprite* sprite) {
    for (auto& [bundle, sets] : cache) {
        // Names are gathered first because removing a set while walking entries() would change the
        // container under the loop.
        std::vector<std::string> keys;
        for (const auto& [name, sprites] : sets.entries()) {
            if (std::any_of(sprites.begin(), sprites.end(),
                            [sprite](const auto& s) { return s.get() == sprite; })) {
                keys.push_back(name);
            }
        }
        for (const auto& key : keys) {
            sets.Remove(key);
        }
    }
}

ENGINE_REGISTER_COMPONENT(SpriteAtlasManager);
