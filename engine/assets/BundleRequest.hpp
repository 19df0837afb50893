#pragma once
// Obtaining one bundle: from the versioned cache (0 bytes transferred), else downloaded (the body straight
// into a file of the cache, refused at its first bytes unless it starts like a zip archive), opened and
// checked, and only then entered in the cache; or read from a local folder. A failed download logs why.
// Refused at once, with a log line: a bundle name that could leave the cache folder, an address that is not
// http or https. Main-thread object; the file and network work runs on worker threads.
#include "engine/assets/AssetBundle.hpp"
#include "engine/assets/BundleCache.hpp"
#include "engine/assets/WebRequest.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class BundleRequest : public std::enable_shared_from_this<BundleRequest> {
public:
    // The largest bundle downloaded; real bundles are a few megabytes at most.
    static constexpr uint64_t kMaxBundleBytes = 64ull * 1024 * 1024;
    // Download limits for a bundle the address announces as expectedBytes (0: unknown): the size cap, and
    // a total time of 30 s plus the time at 64 KB/s (at most 300 s; 120 s when unknown).
    static WebRequestOptions DownloadOptions(uint64_t expectedBytes);

    // Without options: DownloadOptions(0).
    static std::shared_ptr<BundleRequest> LoadFromCacheOrDownload(
        std::string url, std::string name, uint32_t version, std::shared_ptr<BundleCache> cache = nullptr,
        std::optional<WebRequestOptions> options = std::nullopt);
    // A bundle file of a local folder (streaming assets); nothing is cached or counted as transferred.
    static std::shared_ptr<BundleRequest> LoadFromFile(std::filesystem::path path);

    BundleRequest(const BundleRequest&) = delete;
    BundleRequest& operator=(const BundleRequest&) = delete;

    const std::string& name() const { return name_; }
    bool isDone() const { return done_; }
    bool hasError() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    // 0..1 of the download; 1 once done.
    float progress() const;
    // Bytes that really came over the network: 0 when the cache served the bundle.
    uint64_t bytesTransferred() const { return bytesTransferred_; }
    bool servedFromCache() const { return servedFromCache_; }
    const std::shared_ptr<AssetBundle>& bundle() const { return bundle_; }

    // Stops the request; it is done at once with the error "aborted" and no bundle.
    void Abort();
    // Runs on the main thread when the request is done (at once if it already is).
    void OnDone(std::function<void(BundleRequest&)> callback);

private:
    BundleRequest() = default;
    void Download();
    void DownloadFailed(const WebRequest& web);
    void Finish(std::shared_ptr<AssetBundle> bundle, std::string error, uint64_t bytes, bool fromCache);

    std::string url_;
    std::string name_;
    uint32_t version_ = 0;
    std::shared_ptr<BundleCache> cache_;
    WebRequestOptions options_;
    std::shared_ptr<WebRequest> web_;
    bool done_ = false;
    std::string error_;
    uint64_t bytesTransferred_ = 0;
    bool servedFromCache_ = false;
    std::shared_ptr<AssetBundle> bundle_;
    std::vector<std::function<void(BundleRequest&)>> onDone_;
};

}  // namespace engine
