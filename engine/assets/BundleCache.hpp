#pragma once
// The versioned on-disk bundle cache: one file per bundle name and version, <root>/<name>/<version>.bundle.
// Storing a version drops the name's other versions. Writes are atomic (a temporary file, then a rename).
// Every operation may run on any thread: the state is the folder itself.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class BundleCache {
public:
    explicit BundleCache(std::filesystem::path root);

    // Bundle names come from the server and become folder names: only [A-Za-z0-9._-], not empty, no "..".
    static bool IsValidName(std::string_view name);

    const std::filesystem::path& root() const { return root_; }
    // The folder exists and can be used.
    bool ready() const;
    bool Contains(std::string_view name, uint32_t version) const;
    // Only for valid names.
    std::filesystem::path PathOf(std::string_view name, uint32_t version) const;
    // False (and a log line) when the name is refused or the file cannot be written.
    bool Store(std::string_view name, uint32_t version, std::span<const uint8_t> bytes);
    void Remove(std::string_view name, uint32_t version);

    // The process-wide cache, under the persistent data folder ("AssetBundleCache"), made on first use.
    static std::shared_ptr<BundleCache> Default();
    static void SetDefault(std::shared_ptr<BundleCache> cache);

private:
    std::filesystem::path root_;
};

}  // namespace engine
