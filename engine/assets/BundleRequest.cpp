/*
 * Carries a bundle load through steps that alternate between the main thread and the background
 * worker. The cache is tried on the worker first; a miss starts a web request, whose callback
 * sends the opening and caching of the body back to the worker. Finish records the outcome and
 * runs the callbacks. The steps hold the request only weakly, so the caller must keep it to get a
 * result, and each return to the main thread checks done_ because Abort may have come in between.
 */
#include "engine/assets/BundleRequest.hpp"

#include "engine/assets/BackgroundQueue.hpp"
#include "engine/log/Log.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <system_error>

namespace engine {

WebRequestOptions BundleRequest::DownloadOptions(uint64_t expectedBytes) {
    WebRequestOptions options;
    options.maxBytes = kMaxBundleBytes;
    // Whole 64 KB blocks are counted as seconds: 6,553,600 bytes are 100 blocks, giving 130 s.
    // From 270 blocks (17,694,720 bytes) on, the 300 s cap applies.
    options.timeoutSeconds =
        expectedBytes == 0 ? 120 : long(std::min<uint64_t>(300, 30 + expectedBytes / (64 * 1024)));
    return options;
}

std::shared_ptr<BundleRequest> BundleRequest::LoadFromCacheOrDownload(
    std::string url, std::string name, uint32_t version, std::shared_ptr<BundleCache> cache,
    std::optional<WebRequestOptions> options) {
    // The constructor is private, so make_shared cannot reach it. Shared ownership must exist
    // before Finish or Download runs, as they use shared_from_this and weak_from_this.
    std::shared_ptr<BundleRequest> request(new BundleRequest());
    request->url_ = std::move(url);
    request->name_ = std::move(name);
    request->version_ = version;
    request->cache_ = cache ? std::move(cache) : BundleCache::Default();
    request->options_ = options ? std::move(*options) : DownloadOptions(0);
    if (!BundleCache::IsValidName(request->name_)) {
        Log::Error(
            fmt::format("Bundle name \"{}\" refused: only letters, digits, '.', '_' and '-' are allowed, "
                        "and no \"..\"",
                        request->name_));
        // The request is returned already finished, so a callback added later by the caller runs
        // at once inside OnDone.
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
    auto options = options_;
    // A bundle is a zip archive: its first bytes say so, and anything else is stopped there.
    options.signatures = {std::string("PK\x03\x04", 4), std::string("PK\x05\x06", 4)};
    // Stays empty when the cache offers no folder; the later steps use that to choose between the
    // body in memory and the file.
    std::filesystem::path part;
    if (auto path = cache_->DownloadPath(name_, version_)) {
        part = *path;
        options.bodyFile = part.string();
    }
    web_ = WebRequest::Get(url_, std::move(options));
    web_->OnDone([weak = weak_from_this(), part](WebRequest& web) {
        auto self = weak.lock();
        if (!self || self->done_) {
            // Nobody is left to adopt a body that arrived completely, so its file is deleted here.
            if (!part.empty() && !web.hasError()) {
                std::error_code ec;
                std::filesystem::remove(part, ec);
            }
            return;
        }
        if (web.hasError()) {
            self->DownloadFailed(web);
            return;
        }
        struct Stored {
            std::shared_ptr<AssetBundle> bundle;
            uint64_t bytes = 0;
        };
        BackgroundQueue::RunThen(
            [cache = self->cache_, name = self->name_, version = self->version_, url = self->url_, part,
             bytes = web.TakeData()]() mutable {
                Stored result;
                if (part.empty()) {
                    // No cache folder for it: used from memory.
                    result.bytes = bytes.size();
                    result.bundle = AssetBundle::Open(std::move(bytes), url);
                    return result;
                }
                std::error_code ec;
                // Measured before Adopt, which renames the file away from this path.
                result.bytes = std::filesystem::file_size(part, ec);
                // Opened (and so checked) before it may enter the cache.
                result.bundle = AssetBundle::OpenFile(part, url);
                // Only a file that does not open is removed here; Adopt removes the one it
                // refuses. A refusal costs the caching, not the request, which still succeeds with
                // the opened bundle.
                if (!result.bundle) {
                    std::filesystem::remove(part, ec);
                } else if (!cache->Adopt(name, version, part)) {
                    Log::Warning(fmt::format("Bundle {} is used without being cached", name));
                }
                return result;
            },
            [weak](Stored result) {
                auto self = weak.lock();
                if (!self || self->done_) {
                    return;
                }
                // Taken before the call, because arguments are evaluated in no fixed order and the
                // moved-from pointer would read as null.
                const bool ok = result.bundle != nullptr;
                self->Finish(std::move(result.bundle), ok ? std::string() : "not a bundle", result.bytes,
                             false);
            });
    });
}

// An abort is passed on without a log line. A body with the wrong first bytes gets the same error
// text, "not a bundle", as a complete one that fails to open.
void BundleRequest::DownloadFailed(const WebRequest& web) {
    using Failure = WebRequest::Failure;
    if (web.failure() == Failure::ABORTED) {
        Finish(nullptr, web.error(), 0, false);
        return;
    }
    if (web.failure() == Failure::UNEXPECTED_BODY) {
        Log::Error(fmt::format("Bundle {} from {} is not a zip archive: {}", name_, url_, web.error()));
        Finish(nullptr, "not a bundle", 0, false);
        return;
    }
    Log::Error(fmt::format("Bundle {} was not downloaded from {}: {}", name_, url_, web.error()));
    Finish(nullptr, web.error(), 0, false);
}

std::shared_ptr<BundleRequest> BundleRequest::LoadFromFile(std::filesystem::path path) {
    std::shared_ptr<BundleRequest> request(new BundleRequest());
    // The name includes the extension, such as "ui.bundle", and is not checked with IsValidName,
    // since no cache folder is made from it.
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
    // Without a web request, as during the cache lookup or a local load, progress stays at 0 until
    // done.
    return web_ ? web_->downloadProgress() : 0.0f;
}

void BundleRequest::Abort() {
    if (done_) {
        return;
    }
    if (web_) {
        web_->Abort();
    }
    // Sets done_, so a worker result that arrives later is ignored.
    Finish(nullptr, "aborted", 0, false);
}

// Waiting callbacks run in the order they were added.
void BundleRequest::OnDone(std::function<void(BundleRequest&)> callback) {
    if (done_) {
        callback(*this);
        return;
    }
    onDone_.push_back(std::move(callback));
}

// The first outcome wins and later calls change nothing. All result fields are set before the
// first callback, so callbacks see the final state.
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
    // Moved out first so that callbacks can call OnDone freely: with done_ set it runs the new one
    // at once and leaves this list alone.
    auto callbacks = std::move(onDone_);
    onDone_.clear();
    // Keeps the object alive if a callback releases the last outside reference to it.
    auto keep = shared_from_this();
    for (auto& callback : callbacks) {
        callback(*this);
    }
}

}  // namespace engine
