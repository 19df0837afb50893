/*
 * Serves single sprites from bundles and, when the bundle path declines an address, pictures from
 * the web. A web picture is looked up in the cache under HTTP_BUNDLE; otherwise a coroutine
 * downloads it, has it decoded in the background, stores it and hands it to the receiver. The
 * coroutine can outlive both manager and receiver, so it checks each before use.
 */
#include "framework/assets/SpritesManager.hpp"

#include "engine/assets/BackgroundQueue.hpp"
#include "engine/assets/WebRequest.hpp"
#include "engine/render/ImageCodec.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "framework/assets/SpritesCache.hpp"
#include "framework/scheduling/QueueCoroutineManager.hpp"

SpritesManager::~SpritesManager() {
    if (unloadListener_ != 0) {
        SpritesCache::RemoveUnloadListener(unloadListener_);
    }
    if (Instance == this) {
        Instance = nullptr;
    }
}

void SpritesManager::Awake() {
    unloadListener_ =
        SpritesCache::AddUnloadListener([this](const engine::Sprite* sprite) { ForgetAsset(sprite); });
    if (Instance == nullptr) {
        Instance = this;
        ClearCache();
    }
}

void SpritesManager::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

bool SpritesManager::GetAsset(const std::string& url, ReceiverRef<AssetContainer<engine::Sprite>> receiver) {
    // Passed as a copy, since the web path below still needs the receiver.
    if (AbstractAssetManager::GetAsset(url, receiver)) {
        return true;
    }
    if (!url.starts_with("http")) {
        return false;
    }
    // The prefix test alone would also let "httpx:" through, so the scheme is settled here.
    if (!engine::WebRequest::IsAllowedUrl(url)) {
        engine::Log::Error("Refused web picture address " + url +
                           ": only http and https addresses are fetched");
        return false;
    }
    if (auto cached = FindInCache(std::string(HTTP_BUNDLE), url)) {
        if (auto* r = receiver.Get()) {
            r->SetAsset(std::move(cached), url);
        }
        return true;
    }
    auto task = DownloadWebSprite(engine::Ref<engine::Component>(this), url, std::move(receiver));
    // The queue runs downloads in turn; without it the task starts on this component.
    if (QueueCoroutineManager::Instance != nullptr) {
        QueueCoroutineManager::Instance->Run<SpritesManager>(std::move(task));
    } else {
        StartTask(std::move(task));
    }
    return true;
}

// Parameters are taken by value because they must live in the coroutine frame across waits;
// references to the caller's strings would dangle. It is static so that it cannot touch this by
// accident after a wait.
engine::Task SpritesManager::DownloadWebSprite(engine::Ref<engine::Component> self, std::string url,
                                               ReceiverRef<AssetContainer<engine::Sprite>> receiver) {
    auto request = engine::WebRequest::Get(url);
    if (!request->isDone()) {
        engine::WaitUntil until{[request] { return request->isDone(); }};
        co_await until;
    }
    // On a failed download or decode the receiver gets no call, only the log tells of it.
    if (request->hasError()) {
        engine::Log::Error("Get Sprite for WWW error: " + request->error());
        co_return;
    }
    // Decoding a picture can take a while: off the main thread.
    auto pending = AssetBundles::detail::InBackground<std::shared_ptr<engine::Texture>>(
        [bytes = request->TakeData(), url] { return engine::ImageCodec::Decode(bytes, url); });
    engine::WaitUntil until{[pending] { return pending->done; }};
    co_await until;
    if (!pending->value) {
        engine::Log::Error("Sprite from WWW is null!!!");
        co_return;
    }
    auto sprite = engine::Sprite::FromTexture(pending->value, url);
    // Stored before delivery, so the picture serves later requests even if this receiver has gone.
    if (auto* manager = static_cast<SpritesManager*>(self.Get())) {
        manager->StoreInCache(std::string(HTTP_BUNDLE), url, sprite);
    }
    if (auto* r = receiver.Get()) {
        r->SetAsset(std::move(sprite), url);
    } else {
        engine::Log::Error("Sprite Component is null!!!");
    }
}

ENGINE_REGISTER_COMPONENT(SpritesManager);
