#pragma once
// Single sprites by asset address, and pictures at web addresses (downloaded one at a time, kept in the
// pseudo-bundle "http" of the cache).
#include "engine/render/Sprite.hpp"
#include "engine/runtime/Task.hpp"
#include "framework/assets/AbstractAssetManager.hpp"

class SpritesManager : public AbstractAssetManager<engine::Sprite> {
public:
    static constexpr std::string_view HTTP_BUNDLE = "http";

    // The first manager to wake; cleared when that manager goes.
    static inline SpritesManager* Instance = nullptr;

    ~SpritesManager() override;
    void Awake() override;
    void OnDestroy() override;

    std::string DebugResourcesDirectory() const override { return "DebugSprites"; }
    using AbstractAssetManager::GetAsset;
    // The bundle path first; then an http or https address is fetched as a picture. Other schemes are
    // refused.
    bool GetAsset(const std::string& url, ReceiverRef<AssetContainer<engine::Sprite>> receiver) override;

private:
    static engine::Task DownloadWebSprite(engine::Ref<engine::Component> self, std::string url,
                                          ReceiverRef<AssetContainer<engine::Sprite>> receiver);
    int unloadListener_ = 0;
};
