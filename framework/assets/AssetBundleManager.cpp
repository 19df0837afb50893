/*
 * Loads asset and scene bundles, either ahead of time from a list or on demand, and gives access
 * to the sprite reference counts. Bus messages start the preload and deliver the scene list. Both
 * ways of loading get their request from StartBundleRequest and record it in loadingAssetBundles,
 * so one waits for a bundle the other is already fetching. On-demand bundles stay in
 * assetBundleCache and preloaded scene bundles in sceneBundles. Awake has to run first, as it
 * creates the request queue and the sprite caches.
 */
#include "framework/assets/AssetBundleManager.hpp"

#include "core/bus/Messenger.hpp"
#include "core/startup/SCENE.hpp"
#include "core/startup/SceneExtension.hpp"
#include "core/state/UserBuffer.hpp"
#include "core/state/UserCommand.hpp"
#include "engine/log/Log.hpp"
#include "engine/runtime/Scene.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "framework/assets/AssetBundleEvent.hpp"

#include <fmt/format.h>

#include <cmath>
#include "engine/templates/ComponentRegistry.hpp"

namespace AssetBundles {

// Keeps Instance from dangling when the object is deleted without OnDestroy; after OnDestroy it
// changes nothing.
AssetBundleManager::~AssetBundleManager() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

void AssetBundleManager::Awake() {
    // The first manager wins. A second one returns here without a queue, sprite caches or
    // listeners.
    if (Instance != nullptr) {
        return;
    }
    Instance = this;
    // A cache set before Awake is kept.
    if (!bundleCache) {
        bundleCache = engine::BundleCache::Default();
    }
    // The queue starts and stops its tasks through this component, with MAX_ACTIVE_REQUESTS as its
    // limit.
    coroutineQueue = std::make_unique<CoroutineQueue>(
        MAX_ACTIVE_REQUESTS, [this](engine::Task task) { return StartTask(std::move(task)); },
        [this](const engine::TaskHandle& handle) { StopTask(handle); });
    spritesCache = std::make_unique<SpritesCache>();
    arraySpritesCache = std::make_unique<ArraySpritesCache>();
    Messenger<std::shared_ptr<std::vector<std::string>>>::AddListener(
        USER_COMMAND::ASSET_BUNDLES,
        [this](const std::shared_ptr<std::vector<std::string>>& urls) {
            // A null list counts as an empty one, so the preload still runs and announces its end.
            LoadAssetBundles(urls ? *urls : std::vector<std::string>());
        },
        gameObject());
    Messenger<std::shared_ptr<SceneView>>::AddListener(
        USER_COMMAND::SCENES,
        [](const std::shared_ptr<SceneView>& view) {
            if (view) {
                SetSceneInfo(*view);
            }
        },
        gameObject());
    engine::SceneManager::DontDestroyOnLoad(gameObject());
}

void AssetBundleManager::OnDestroy() {
    // Only the manager that is Instance gives it up; a later, inert one must not clear it.
    if (Instance == this) {
        Instance = nullptr;
    }
}

// A new list replaces a preload still running, which then never reaches its end action.
void AssetBundleManager::LoadAssetBundles(std::vector<std::string> urls) {
    if (loadAssetBundlesCoroutine.IsRunning()) {
        StopTask(loadAssetBundlesCoroutine);
    }
    loadAssetBundlesCoroutine = StartTask(LoadAssetBundlesCoroutine(std::move(urls)));
}

void AssetBundleManager::SetSceneInfo(const SceneView& view) {
    // The scenes and the default must be in place before the load below asks for DEFAULT_SCENE.
    for (const auto& info : view.scenes) {
        SCENE::AddSceneInfo(info.sceneName, info);
    }
    SCENE::SetDefaultScene(view.defaultScene);
    const auto* active = engine::SceneManager::GetActiveScene();
    // The default scene is loaded at once unless the load scene is active; having no active scene
    // counts as not being in it.
    if (active == nullptr || active->name() != SCENE::LOAD_SCENE_NAME) {
        SceneExtension::Load(SCENE::DEFAULT_SCENE(), {}, {}, {}, true);
    }
}

std::string AssetBundleManager::BundleLoadedText(const AssetBundleInfo& info) {
    // fmt's shortest round-trip form does not depend on the locale: "2", "0.75", "2.9296875".
    return fmt::format("{}#{}", info.url, info.size);
}

// The parameters are taken by value so that they live in the coroutine across its waits. An empty
// callback is replaced by the matching bus broadcast.
engine::Task AssetBundleManager::LoadAssetBundlesCoroutine(std::vector<std::string> urls,
                                                           std::function<void(float)> progressAction,
                                                           std::function<void()> onEndAction) {
    if (!progressAction) {
        progressAction = [](float p) {
            Messenger<float>::Broadcast(ASSET_BUNDLE_EVENT::ASSET_BUNDLE_LOAD_PROGRESS, p);
        };
    }
    if (!onEndAction) {
        onEndAction = [] { Messenger<>::Broadcast(ASSET_BUNDLE_EVENT::ASSET_BUNDLES_LOADED); };
    }
    if (!IsCacheReady()) {
        engine::WaitUntil until{[this] { return IsCacheReady(); }};
        co_await until;
    }
    std::vector<AssetBundleInfo> infos;
    double sum = 0.0;
    for (const auto& url : urls) {
        infos.push_back(AssetBundleInfo::FromUrl(url));
        sum += infos.back().size;
    }
    // Progress is the share of the list done so far; a list without sizes weighs its bundles equally.
    const auto shareUpTo = [&](size_t count) -> float {
        // Sizes 2 and 6 give 0.25 after the first bundle; without sizes, two bundles give 0.5. In
        // a list where only some bundles have a size, the others add nothing.
        if (sum > 0.0) {
            double done = 0.0;
            for (size_t i = 0; i < count; ++i) {
                done += infos[i].size;
            }
            return float(done / sum);
        }
        return infos.empty() ? 1.0f : float(double(count) / double(infos.size()));
    };
    progressAction(0.0f);
    for (size_t i = 0; i < infos.size(); ++i) {
        const float before = shareUpTo(i);
        const float after = shareUpTo(i + 1);
        co_await PreloadBundle(infos[i], after - before, before, progressAction);
        // Reported even if the bundle failed or was already loaded, so one bad bundle does not
        // stop the list or its progress.
        progressAction(after);
    }
    onEndAction();
}

// A finished request counts as not in flight, so an entry left behind by a stopped preload blocks
// nobody once its request is done.
bool AssetBundleManager::IsInFlight(const std::string& name) const {
    const auto it = loadingAssetBundles.find(name);
    return it != loadingAssetBundles.end() && it->second && !it->second->isDone();
}

// Chooses where a bundle comes from: the built-in folder for a local address, even with
// UseStreamingAssets on, then the streaming folder if that flag is set, else the versioned cache
// or a download. Returns null when the name is refused or there is no built-in folder, so callers
// must check.
std::shared_ptr<engine::BundleRequest> AssetBundleManager::StartBundleRequest(const AssetBundleInfo& info) {
    const bool local = info.IsLocalBundle();
    if (local || UseStreamingAssets) {
        // The name becomes a file name: one that could leave the folder is refused like a download's.
        if (!engine::BundleCache::IsValidName(info.name)) {
            engine::Log::Error(
                fmt::format("Bundle name \"{}\" refused: only letters, digits, '.', '_' and '-' are "
                            "allowed, and no \"..\"",
                            info.name));
            return nullptr;
        }
    }
    if (local) {
        if (builtinBundlesPath.empty()) {
            engine::Log::Error(
                fmt::format("Built-in bundle \"{}\" cannot be read: no built-in bundle folder", info.name));
            return nullptr;
        }
        return engine::BundleRequest::LoadFromFile(std::filesystem::path(builtinBundlesPath) / info.name);
    }
    if (UseStreamingAssets) {
        return engine::BundleRequest::LoadFromFile(std::filesystem::path(streamingAssetsPath) / info.name);
    }
    // The address gives the size in kilobytes; a nonsense one counts as unknown.
    const double announced = double(info.size) * 1024.0;
    // The range is checked before the cast because converting a negative, huge or non-finite
    // double to an integer is undefined. A size of 2 gives 2048 bytes; anything out of range gives
    // 0.
    const uint64_t expected =
        std::isfinite(announced) && announced > 0.0 && announced < 1e12 ? uint64_t(announced) : 0;
    // Options set on the manager replace the defaults entirely, including the expected size.
    return engine::BundleRequest::LoadFromCacheOrDownload(
        info.url, info.name, info.version, bundleCache,
        downloadOptions ? *downloadOptions : engine::BundleRequest::DownloadOptions(expected));
}

engine::Task AssetBundleManager::PreloadBundle(AssetBundleInfo info, float weight, float progressBefore,
                                               std::function<void(float)> progress) {
    // An on-demand download of this bundle that others wait for is left to finish, never aborted.
    if (IsInFlight(info.name)) {
        engine::WaitUntil until{[this, name = info.name] { return !IsInFlight(name); }};
        co_await until;
    }
    // Checked after the wait, because the load waited for may have stored the bundle.
    if (assetBundleCache.count(info.name) != 0) {
        co_return;
    }
    auto request = StartBundleRequest(info);
    if (!request) {
        co_return;
    }
    // Requests for this bundle during the preload wait for it instead of downloading it a second time.
    loadingAssetBundles[info.name] = request;
    // In this mode no partial progress is reported, and the 0.1 second wait follows even a request
    // that was done at once.
    if (UseStreamingAssets) {
        if (!request->isDone()) {
            engine::WaitUntil until{[request] { return request->isDone(); }};
            co_await until;
        }
        co_await engine::WaitSeconds{0.1};
    } else {
        while (!request->isDone()) {
            const float downloaded = request->progress();
            if (downloaded > 0.0f) {
                // Maps the bundle's own 0..1 onto its slice of the list: with 0.25 done before and
                // a weight of 0.75, half a download reports 0.25 + 0.5 * 0.75 = 0.625.
                progress(progressBefore + downloaded * weight);
            }
            co_await engine::EndOfFrame{};
        }
    }
    if (const auto& bundle = request->bundle()) {
        // Asset bundles are only put in the versioned cache; scene bundles stay loaded for their scene.
        if (info.IsSceneBundle()) {
            sceneBundles[info.name] = bundle;
        }
        // Only a bundle that was actually transferred is reported.
        if (request->bytesTransferred() > 0) {
            UserBuffer::BundleLoaded(BundleLoadedText(info));
        }
    }
    // The entry is erased only if it still holds this request, since another load may have
    // replaced it during the wait. This happens after a failure too, so the bundle can be asked
    // for again.
    if (auto it = loadingAssetBundles.find(info.name);
        it != loadingAssetBundles.end() && it->second == request) {
        loadingAssetBundles.erase(it);
    }
}

// Writes to out only on success, so the caller should start it as null. The pointer is used after
// the waits and must stay valid until the task ends.
engine::Task AssetBundleManager::GetOrLoadAssetBundle(AssetBundleInfo info,
                                                      std::shared_ptr<engine::AssetBundle>* out) {
    auto found = assetBundleCache.find(info.name);
    if (found == assetBundleCache.end() && IsInFlight(info.name)) {
        engine::WaitUntil until{[this, name = info.name] { return !IsInFlight(name); }};
        co_await until;
        // Looked up again because the result from before the wait is out of date.
        found = assetBundleCache.find(info.name);
    }
    std::shared_ptr<engine::AssetBundle> bundle =
        found != assetBundleCache.end() ? found->second.assetBundle : nullptr;
    // Reached even after waiting for a preload, which does not fill assetBundleCache; the new
    // request can then be met from the versioned cache.
    if (!bundle && !info.url.empty()) {
        auto request = StartBundleRequest(info);
        if (request) {
            // Recorded before the wait, so that other requests for this name wait for it instead
            // of starting their own.
            loadingAssetBundles[info.name] = request;
            if (!request->isDone()) {
                engine::WaitUntil until{[request] { return request->isDone(); }};
                co_await until;
            }
            bundle = request->bundle();
            if (bundle) {
                // A failed load is not stored, so the next request tries again.
                assetBundleCache[info.name] = AssetBundleCache{bundle};
            }
            if (auto it = loadingAssetBundles.find(info.name);
                it != loadingAssetBundles.end() && it->second == request) {
                loadingAssetBundles.erase(it);
            }
        }
    }
    if (bundle) {
        *out = std::move(bundle);
    } else {
        engine::Log::Error("loaded bundle is Null!!! url: " + info.rawUrl);
    }
}

// This and the three methods below use the caches made in Awake, so they must not be called
// earlier or on a second, inert manager.
void AssetBundleManager::AddSpriteReferences(const std::shared_ptr<engine::Sprite>& sprite) {
    spritesCache->AddSpriteReferences(sprite.get());
}

void AssetBundleManager::AddSpriteReferences(const std::vector<std::shared_ptr<engine::Sprite>>& sprites) {
    arraySpritesCache->AddSpriteReferences(sprites);
}

void AssetBundleManager::TryUnloadSprite(const std::shared_ptr<engine::Sprite>& sprite) {
    spritesCache->TryUnloadSprite(sprite.get());
}

// When the last reference goes, the array cache drops the array and announces each of its sprites
// as unloaded.
void AssetBundleManager::TryUnloadSprite(const std::vector<std::shared_ptr<engine::Sprite>>& sprites) {
    arraySpritesCache->TryUnloadSprite(sprites);
}

}  // namespace AssetBundles

ENGINE_REGISTER_COMPONENT(AssetBundles::AssetBundleManager);
