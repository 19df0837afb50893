#pragma once
// The process-wide bundle loader: preloads the bundle list the server sends, downloads the bundles asset
// requests need (one download per bundle however many requests wait for it), keeps those bundles in memory,
// and answers single-asset, array and dictionary requests from them, at most 10 at a time.
#include "core/startup/SceneView.hpp"
#include "engine/assets/AssetBundle.hpp"
#include "engine/assets/BackgroundQueue.hpp"
#include "engine/assets/BundleCache.hpp"
#include "engine/assets/BundleRequest.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Task.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/templates/Template.hpp"
#include "framework/assets/ArraySpritesCache.hpp"
#include "framework/assets/AssetBundleCache.hpp"
#include "framework/assets/AssetBundleInfo.hpp"
#include "framework/assets/AssetBundleResponse.hpp"
#include "framework/assets/AssetBundleResponseArray.hpp"
#include "framework/assets/AssetBundleResponseDictionary.hpp"
#include "framework/assets/SpritesCache.hpp"
#include "framework/scheduling/CoroutineQueue.hpp"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace AssetBundles {

namespace detail {

// How each asset type comes out of a bundle.
template <class T>
struct AssetLoad;
template <>
struct AssetLoad<engine::Sprite> {
    static std::shared_ptr<engine::Sprite> One(engine::AssetBundle& b, const std::string& n) {
        return b.LoadSprite(n);
    }
    static std::vector<std::shared_ptr<engine::Sprite>> Many(engine::AssetBundle& b, const std::string& n) {
        return b.LoadSprites(n);
    }
};
template <>
struct AssetLoad<engine::Template> {
    static std::shared_ptr<engine::Template> One(engine::AssetBundle& b, const std::string& n) {
        return b.LoadTemplate(n);
    }
};
template <>
struct AssetLoad<engine::SpriteAtlas> {
    static std::shared_ptr<engine::SpriteAtlas> One(engine::AssetBundle& b, const std::string& n) {
        return b.LoadAtlas(n);
    }
};
template <>
struct AssetLoad<engine::SoundClip> {
    static std::shared_ptr<engine::SoundClip> One(engine::AssetBundle& b, const std::string& n) {
        return b.LoadSoundClip(n);
    }
};

// A result computed on the background queue, polled by a task.
template <class R>
struct Pending {
    bool done = false;
    R value{};
};
template <class R, class Work>
std::shared_ptr<Pending<R>> InBackground(Work work) {
    auto pending = std::make_shared<Pending<R>>();
    engine::BackgroundQueue::RunThen(std::move(work), [pending](R value) {
        pending->value = std::move(value);
        pending->done = true;
    });
    return pending;
}

}  // namespace detail

class AssetBundleManager : public engine::Component {
public:
    static constexpr uint32_t MAX_ACTIVE_REQUESTS = 10;

    // The first manager to wake; cleared when that manager goes.
    static inline AssetBundleManager* Instance = nullptr;

    // Read bundles from a local folder (a file per bundle, named after it) instead of downloading them.
    bool UseStreamingAssets = false;
    std::string streamingAssetsPath = "StreamingAssets";
    // The folder of the bundles the client carries built in (a file per bundle, named after it); addresses
    // with the base "localbundle" are read from here. The application sets it at start.
    static inline std::string builtinBundlesPath;
    // The versioned on-disk cache; BundleCache::Default() unless set before the manager wakes.
    std::shared_ptr<engine::BundleCache> bundleCache;
    // The limits of every download; unless set, fitted to each bundle's announced size.
    std::optional<engine::WebRequestOptions> downloadOptions;

    std::map<std::string, AssetBundleCache> assetBundleCache;
    std::map<std::string, std::shared_ptr<engine::BundleRequest>> loadingAssetBundles;
    std::unique_ptr<CoroutineQueue> coroutineQueue;
    std::unique_ptr<SpritesCache> spritesCache;
    std::unique_ptr<ArraySpritesCache> arraySpritesCache;
    engine::TaskHandle loadAssetBundlesCoroutine;
    // Scene bundles a preload obtained stay loaded, so their scene can be opened by name.
    std::map<std::string, std::shared_ptr<engine::AssetBundle>> sceneBundles;

    ~AssetBundleManager() override;
    void Awake() override;
    static void DescribeFields(engine::FieldList<AssetBundleManager>& f) {
        f.Field("UseStreamingAssets", &AssetBundleManager::UseStreamingAssets)
            .Field("streamingAssetsPath", &AssetBundleManager::streamingAssetsPath);
    }
    void OnDestroy() override;

    template <class T>
    void GetFromAssetBundle(AssetBundleInfo info, std::string assetName,
                            std::function<void(AssetBundleResponse<T>)> result,
                            std::vector<std::any> data = {});
    template <class T>
    void GetArrayFromAssetBundle(AssetBundleInfo info, std::string assetName,
                                 std::function<void(AssetBundleResponseArray<T>)> result,
                                 std::vector<std::any> data = {});
    template <class T>
    void GetDictionatyFromAssetBundle(AssetBundleInfo info, std::vector<std::string> assetsNames,
                                      std::function<void(AssetBundleResponseDictionary<T>)> result,
                                      std::vector<std::any> data = {});

    // Preloads a list of bundle addresses into the versioned cache, reporting progress weighted by size.
    // Missing actions broadcast ASSET_BUNDLE_LOAD_PROGRESS and ASSET_BUNDLES_LOADED.
    engine::Task LoadAssetBundlesCoroutine(std::vector<std::string> urls,
                                           std::function<void(float)> progressAction = {},
                                           std::function<void()> onEndAction = {});
    // USER ASSET_BUNDLES: stops the preload still running and starts a new one with the default actions.
    void LoadAssetBundles(std::vector<std::string> urls);
    // USER SCENES: registers the scenes' bundles and the default scene, then switches to it unless the load
    // scene is on show.
    static void SetSceneInfo(const SceneView& view);

    // The bundle of info, from memory, from a download in flight, or obtained now; *out stays empty (and the
    // error "loaded bundle is Null!!! url: " is logged) when there is none.
    engine::Task GetOrLoadAssetBundle(AssetBundleInfo info, std::shared_ptr<engine::AssetBundle>* out);

    void AddSpriteReferences(const std::shared_ptr<engine::Sprite>& sprite);
    void AddSpriteReferences(const std::vector<std::shared_ptr<engine::Sprite>>& sprites);
    void TryUnloadSprite(const std::shared_ptr<engine::Sprite>& sprite);
    void TryUnloadSprite(const std::vector<std::shared_ptr<engine::Sprite>>& sprites);

    // The text of USER BUNDLE_LOADED: url "#" size in kilobytes, in the invariant culture.
    static std::string BundleLoadedText(const AssetBundleInfo& info);

private:
    bool IsCacheReady() const { return bundleCache && bundleCache->ready(); }
    // A download or file read of the bundle, or nullptr (with a log line) when its name is refused.
    std::shared_ptr<engine::BundleRequest> StartBundleRequest(const AssetBundleInfo& info);
    bool IsInFlight(const std::string& name) const;
    engine::Task PreloadBundle(AssetBundleInfo info, float weight, float progressBefore,
                               std::function<void(float)> progress);

    template <class T>
    engine::Task SingleAssetRequest(AssetBundleInfo info, std::string assetName,
                                    std::function<void(AssetBundleResponse<T>)> result,
                                    std::vector<std::any> data);
    template <class T>
    engine::Task ArrayAssetRequest(AssetBundleInfo info, std::string assetName,
                                   std::function<void(AssetBundleResponseArray<T>)> result,
                                   std::vector<std::any> data);
    template <class T>
    engine::Task DictionaryAssetRequest(AssetBundleInfo info, std::vector<std::string> assetsNames,
                                        std::function<void(AssetBundleResponseDictionary<T>)> result,
                                        std::vector<std::any> data);
};

template <class T>
void AssetBundleManager::GetFromAssetBundle(AssetBundleInfo info, std::string assetName,
                                            std::function<void(AssetBundleResponse<T>)> result,
                                            std::vector<std::any> data) {
    coroutineQueue->Run(
        SingleAssetRequest<T>(std::move(info), std::move(assetName), std::move(result), std::move(data)));
}

template <class T>
void AssetBundleManager::GetArrayFromAssetBundle(AssetBundleInfo info, std::string assetName,
                                                 std::function<void(AssetBundleResponseArray<T>)> result,
                                                 std::vector<std::any> data) {
    coroutineQueue->Run(
        ArrayAssetRequest<T>(std::move(info), std::move(assetName), std::move(result), std::move(data)));
}

template <class T>
void AssetBundleManager::GetDictionatyFromAssetBundle(
    AssetBundleInfo info, std::vector<std::string> assetsNames,
    std::function<void(AssetBundleResponseDictionary<T>)> result, std::vector<std::any> data) {
    coroutineQueue->Run(DictionaryAssetRequest<T>(std::move(info), std::move(assetsNames), std::move(result),
                                                  std::move(data)));
}

template <class T>
engine::Task AssetBundleManager::SingleAssetRequest(AssetBundleInfo info, std::string assetName,
                                                    std::function<void(AssetBundleResponse<T>)> result,
                                                    std::vector<std::any> data) {
    if (!IsCacheReady()) {
        engine::WaitUntil until{[this] { return IsCacheReady(); }};
        co_await until;
    }
    std::shared_ptr<T> asset;
    if constexpr (std::is_same_v<T, engine::Sprite>) {
        asset = spritesCache->GetSpriteFromCache(info.name, assetName);
    }
    if (!asset) {
        std::shared_ptr<engine::AssetBundle> bundle;
        co_await GetOrLoadAssetBundle(info, &bundle);
        if (bundle) {
            auto pending = detail::InBackground<std::shared_ptr<T>>(
                [bundle, assetName] { return detail::AssetLoad<T>::One(*bundle, assetName); });
            engine::WaitUntil until{[pending] { return pending->done; }};
            co_await until;
            asset = std::move(pending->value);
            if constexpr (std::is_same_v<T, engine::Sprite>) {
                if (asset) {
                    spritesCache->AddSpriteToCache(info.name, assetName, asset);
                }
            }
        }
    }
    co_await engine::NextFrame{};
    result(AssetBundleResponse<T>{std::move(info), std::move(assetName), std::move(asset), std::move(data)});
}

template <class T>
engine::Task AssetBundleManager::ArrayAssetRequest(AssetBundleInfo info, std::string assetName,
                                                   std::function<void(AssetBundleResponseArray<T>)> result,
                                                   std::vector<std::any> data) {
    if (!IsCacheReady()) {
        engine::WaitUntil until{[this] { return IsCacheReady(); }};
        co_await until;
    }
    std::vector<std::shared_ptr<T>> assets;
    if constexpr (std::is_same_v<T, engine::Sprite>) {
        assets = arraySpritesCache->GetSpriteFromCache(info.name, assetName);
    }
    if (assets.empty()) {
        std::shared_ptr<engine::AssetBundle> bundle;
        co_await GetOrLoadAssetBundle(info, &bundle);
        if (bundle) {
            auto pending = detail::InBackground<std::vector<std::shared_ptr<T>>>(
                [bundle, assetName] { return detail::AssetLoad<T>::Many(*bundle, assetName); });
            engine::WaitUntil until{[pending] { return pending->done; }};
            co_await until;
            assets = std::move(pending->value);
            if constexpr (std::is_same_v<T, engine::Sprite>) {
                arraySpritesCache->AddSpriteToCache(info.name, assetName, assets);
            }
        }
    }
    co_await engine::NextFrame{};
    result(AssetBundleResponseArray<T>{std::move(info), std::move(assetName), std::move(assets),
                                       std::move(data)});
}

template <class T>
engine::Task AssetBundleManager::DictionaryAssetRequest(
    AssetBundleInfo info, std::vector<std::string> assetsNames,
    std::function<void(AssetBundleResponseDictionary<T>)> result, std::vector<std::any> data) {
    std::map<std::string, std::shared_ptr<T>> assets;
    std::shared_ptr<engine::AssetBundle> bundle;
    co_await GetOrLoadAssetBundle(info, &bundle);
    if (bundle) {
        auto pending = detail::InBackground<std::map<std::string, std::shared_ptr<T>>>([bundle, assetsNames] {
            std::map<std::string, std::shared_ptr<T>> loaded;
            for (const auto& name : assetsNames) {
                loaded[name] = detail::AssetLoad<T>::One(*bundle, name);
            }
            return loaded;
        });
        engine::WaitUntil until{[pending] { return pending->done; }};
        co_await until;
        assets = std::move(pending->value);
    }
    co_await engine::NextFrame{};
    result(AssetBundleResponseDictionary<T>{std::move(info), std::move(assetsNames), std::move(assets),
                                            std::move(data)});
}

}  // namespace AssetBundles
