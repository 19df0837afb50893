#include "engine/assets/BundleRequest.hpp"

#include "engine/assets/BackgroundQueue.hpp"
#include "engine/log/Log.hpp"

#include <fmt/format.h>

namespace engine {

std::shared_ptr<BundleRequest> BundleRequest::LoadFromCacheOrDownload(std::string url, std::string name,
                                                                      uint32_t version,
                                                                      std::shared_ptr<BundleCache> cache,
                                                                      WebRequestOptions options) {
    std::shared_ptr<BundleRequest> request(new BundleRequest());
    request->url_ = std::move(url);
    request->name_ = std::move(name);
    request->version_ = version;
    request->cache_ = cache ? std::move(cache) : BundleCache::Default();
    request->options_ = options;
    if (!BundleCache::IsValidName(request->name_)) {
        Log::Error(
            fmt::format("Bundle name \"{}\" refused: only letters, digits, '.', '_' and '-' are allowed, "
                        "and no \"..\"",
                        request->name_));
        request->Finish(nullptr, "refused bundle name", 0, false);
        return request;
    }
    if (!WebRequest::IsAllowedUrl(request->url_)) {
        Log::Error(fmt::format("Bundle address \"{}\" refused: only http and https addresses are downloaded",
                               request->url_));
        request->Finish(nullptr, "refused bundle address", 0, false);
        return request;
    }
    struct Cached {
        std::shared_ptr<AssetBundle> bundle;
    };
    BackgroundQueue::RunThen(
        [cache = request->cache_, name = request->name_, version]() {
            Cached result;
            if (cache->Contains(name, version)) {
                result.bundle = AssetBundle::OpenFile(cache->PathOf(name, version));
                if (!result.bundle) {
                    // A damaged cache file is dropped and the bundle fetched again.
                    cache->Remove(name, version);
                }
            }
            return result;
        },
        [weak = std::weak_ptr<BundleRequest>(request)](Cached result) {
            auto self = weak.lock();
            if (!self || self->done_) {
                return;
            }
            if (result.bundle) {
                self->Finish(std::move(result.bundle), {}, 0, true);
            } else {
                self->Download();
            }
        });
    return request;
}

void BundleRequest::Download() {
    web_ = WebRequest::Get(url_, options_);
    web_->OnDone([weak = weak_from_this()](WebRequest& web) {
        auto self = weak.lock();
        if (!self || self->done_) {
            return;
        }
        if (web.hasError()) {
            self->Finish(nullptr, web.error(), 0, false);
            return;
        }
        struct Stored {
            std::shared_ptr<AssetBundle> bundle;
            uint64_t bytes = 0;
        };
        BackgroundQueue::RunThen(
            [cache = self->cache_, name = self->name_, version = self->version_, url = self->url_,
             bytes = web.TakeData()]() mutable {
                Stored result;
                result.bytes = bytes.size();
                if (!cache->Store(name, version, bytes)) {
                    Log::Warning(fmt::format("Bundle {} is used without being cached", name));
                }
                result.bundle = AssetBundle::Open(std::move(bytes), url);
                if (!result.bundle) {
                    cache->Remove(name, version);  // never serve a broken download from the cache
                }
                return result;
            },
            [weak](Stored result) {
                auto self = weak.lock();
                if (!self || self->done_) {
                    return;
                }
                const bool ok = result.bundle != nullptr;
                self->Finish(std::move(result.bundle), ok ? std::string() : "not a bundle", result.bytes,
                             false);
            });
    });
}

std::shared_ptr<BundleRequest> BundleRequest::LoadFromFile(std::filesystem::path path) {
    std::shared_ptr<BundleRequest> request(new BundleRequest());
    request->name_ = path.filename().string();
    BackgroundQueue::RunThen(
        [path]() { return AssetBundle::OpenFile(path); },
        [weak = std::weak_ptr<BundleRequest>(request)](std::shared_ptr<AssetBundle> bundle) {
            auto self = weak.lock();
            if (!self || self->done_) {
                return;
            }
            const bool ok = bundle != nullptr;
            self->Finish(std::move(bundle), ok ? std::string() : "no bundle file", 0, false);
        });
    return request;
}

float BundleRequest::progress() const {
    if (done_) {
        return 1.0f;
    }
    return web_ ? web_->downloadProgress() : 0.0f;
}

void BundleRequest::Abort() {
    if (done_) {
        return;
    }
    if (web_) {
        web_->Abort();
    }
    Finish(nullptr, "aborted", 0, false);
}

void BundleRequest::OnDone(std::function<void(BundleRequest&)> callback) {
    if (done_) {
        callback(*this);
        return;
    }
    onDone_.push_back(std::move(callback));
}

void BundleRequest::Finish(std::shared_ptr<AssetBundle> bundle, std::string error, uint64_t bytes,
                           bool fromCache) {
    if (done_) {
        return;
    }
    done_ = true;
    bundle_ = std::move(bundle);
    error_ = std::move(error);
    bytesTransferred_ = bytes;
    servedFromCache_ = fromCache;
    auto callbacks = std::move(onDone_);
    onDone_.clear();
    auto keep = shared_from_this();
    for (auto& callback : callbacks) {
        callback(*this);
    }
}

}  // namespace engine
