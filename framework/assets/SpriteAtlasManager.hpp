#pragma once
// All sprites of an atlas ("bundle#atlas:Name", sorted by sprite name), or one sprite as a one-element set
// ("bundle#sprite"), cached per bundle (10 sets per bundle).
#include "engine/render/Sprite.hpp"
#include "engine/runtime/Component.hpp"
#include "framework/assets/AssetArrayContainer.hpp"
#include "framework/assets/LimitedSizeDictionary.hpp"
#include "framework/assets/ReceiverRef.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class SpriteAtlasManager : public engine::Component {
public:
    static constexpr int CACHE_SIZE = 10;
    static constexpr std::string_view ATLAS_PREFIX = "atlas";
    using Sprites = std::vector<std::shared_ptr<engine::Sprite>>;
    using Receiver = AssetArrayContainer<engine::Sprite>;

    class AssetActionWrapper final : public Receiver {
    public:
        explicit AssetActionWrapper(std::function<void(Sprites)> action) : assetAction(std::move(action)) {}
        void SetAssets(Sprites assets, const std::string& url) override;
        std::function<void(Sprites)> assetAction;
    };

    // The first manager to wake; cleared when that manager goes.
    static inline SpriteAtlasManager* Instance = nullptr;

    std::map<std::string, LimitedSizeDictionary<std::string, Sprites>> cache;

    ~SpriteAtlasManager() override;
    void Awake() override;
    void OnDestroy() override;

    virtual bool GetAssetsFromAtlas(const std::string& url, ReceiverRef<Receiver> receiver);
    bool GetAssetsFromAtlas(const std::string& url, Receiver* receiver) {
        return GetAssetsFromAtlas(url, ReceiverRef<Receiver>(receiver));
    }
    bool GetAssetsFromAtlas(const std::string& url, std::function<void(Sprites)> action);

    void ClearCache() { cache.clear(); }
    // Each text is an asset address (its cached set is released) or a bundle name (all its sets are).
    void TryRemoveFromCache(const std::vector<std::string>& urls);

private:
    void Store(const std::string& bundleName, const std::string& assetName, const Sprites& sprites);
    void ForgetSprite(const engine::Sprite* sprite);
    int unloadListener_ = 0;
};
