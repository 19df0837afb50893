#pragma once
// Obtaining one bundle: from the versioned cache (0 bytes transferred), else downloaded, checked, stored in
// the cache and opened; or read from a local folder. Refused at once, with a log line: a bundle name that
// could leave the cache folder, an address that is not http or https. Main-thread object; the file and
// network work runs on worker threads.
#include "engine/assets/AssetBundle.hpp"
#include "engine/assets/BundleCache.hpp"
#include "engine/assets/WebRequest.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class BundleRequest : public std::enable_shared_from_this<BundleRequest> {
public:
    static std::shared_ptr<BundleRequest> LoadFromCacheOrDownload(
        std::string url, std::string name, uint32_t version, std::shared_ptr<BundleCache> cache = nullptr,
        WebRequestOptions options = {});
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
