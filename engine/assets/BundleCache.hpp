#pragma once
// The versioned on-disk bundle cache: one file per bundle name and version, <root>/<name>/<version>.bundle.
// Storing a version drops the name's other versions. Writes are atomic (a temporary file, then a rename).
// Every operation may run on any thread: the state is the folder itself.
// Only plain folders are used: a file where the root should be is set aside and the folder made; a root or
// bundle folder that is a link, or a root that cannot be made, leaves the cache off (bundles are then used
// without being cached), with a log line.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class BundleCache {
public:
    explicit BundleCache(std::filesystem::path root);

    // Bundle names come from the server and become folder names: only [A-Za-z0-9._-], not empty, no "..".
    static bool IsValidName(std::string_view name);
    // The names the cache writes in a bundle's folder ("3.bundle" and its temporary forms); it deletes no
    // other name.
    static bool IsOwnFileName(std::string_view fileName);

    const std::filesystem::path& root() const { return root_; }
    // Set up: the folder is in use or the cache is off; callers never wait longer than construction.
    bool ready() const { return true; }
    // The folder is in use (false: bundles are used without being cached).
    bool enabled() const { return enabled_; }
    bool Contains(std::string_view name, uint32_t version) const;
    // Only for valid names.
    std::filesystem::path PathOf(std::string_view name, uint32_t version) const;
    // False (and a log line) when the name is refused or the file cannot be written.
    bool Store(std::string_view name, uint32_t version, std::span<const uint8_t> bytes);
    // A new, not yet existing file in the bundle's folder for a download's body; none (with a log line) when
    // the cache is off or the bundle's folder is refused.
    std::optional<std::filesystem::path> DownloadPath(std::string_view name, uint32_t version);
    // Moves a checked download (from DownloadPath) in as that version and drops the others.
    bool Adopt(std::string_view name, uint32_t version, const std::filesystem::path& downloaded);
    void Remove(std::string_view name, uint32_t version);

    // The process-wide cache, under the persistent data folder ("AssetBundleCache"), made on first use.
    static std::shared_ptr<BundleCache> Default();
    static void SetDefault(std::shared_ptr<BundleCache> cache);

private:
    // The bundle's folder when it is a plain one (made when absent and `make`), else none.
    std::optional<std::filesystem::path> Folder(std::string_view name, bool make) const;
    void DropOtherVersions(const std::filesystem::path& folder, const std::filesystem::path& keep) const;

    std::filesystem::path root_;
    bool enabled_ = false;
};

}  // namespace engine
