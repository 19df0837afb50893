/*
 * Keeps versioned files in one folder per bundle name below a root. The constructor decides once
 * whether the root can be used; after that, each operation on a bundle goes through Folder, which
 * looks at the disk again and refuses links. Content enters in two ways: Store writes bytes
 * directly, or DownloadPath names a part file that Adopt later renames into place. Both finish by
 * clearing the folder of the cache's other files.
 */
#include "engine/assets/BundleCache.hpp"

#include "engine/log/Log.hpp"
#include "engine/platform/PersistentData.hpp"

#include <fmt/format.h>

#include <atomic>
#include <mutex>
#include <system_error>

#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

// The mutex guards only the pointer, not the work done through the cache it points to.
struct DefaultSlot {
    std::mutex mutex;
    std::shared_ptr<BundleCache> cache;
};

DefaultSlot& Slot() {
    static DefaultSlot slot;
    return slot;
}

// symlink_status does not follow links, so a link to a folder gives false, as does a missing path.
bool IsPlainDirectory(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() == fs::file_type::directory;
}

bool AllDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

BundleCache::BundleCache(fs::path root) : root_(std::move(root)) {
    std::error_code ec;
    const auto status = fs::symlink_status(root_, ec);
    if (status.type() == fs::file_type::symlink) {
        // Not ours to move, and writes through it would land outside the data folder.
        Log::Error(fmt::format("Bundle cache folder {} is a link; bundles are used without being cached",
                               root_.string()));
        return;
    }
    // A root that does not exist yet skips this branch and is created below.
    if (fs::exists(status) && status.type() != fs::file_type::directory) {
        // Set aside, not deleted: whatever it is may matter to somebody.
        const fs::path aside = root_.string() + ".unusable";
        fs::rename(root_, aside, ec);
        if (ec) {
            Log::Error(
                fmt::format("Bundle cache folder {} is not a folder and cannot be set aside ({}); "
                            "bundles are used without being cached",
                            root_.string(), ec.message()));
            return;
        }
        Log::Warning(
            fmt::format("Bundle cache folder {} was not a folder; it is kept as {} and a new folder "
                        "is made",
                        root_.string(), aside.string()));
    }
    fs::create_directories(root_, ec);
    // Looks again after creating, so that enabled_ is set only when a real folder is there.
    if (ec || !IsPlainDirectory(root_)) {
        Log::Error(
            fmt::format("Bundle cache folder {} cannot be made ({}); bundles are used without being "
                        "cached",
                        root_.string(), ec ? ec.message() : "not a folder"));
        return;
    }
    enabled_ = true;
}

bool BundleCache::IsValidName(std::string_view name) {
    // "." would name the root itself. ".." is refused anywhere in the name, so "a..b" fails too.
    if (name.empty() || name == "." || name.find("..") != std::string_view::npos) {
        return false;
    }
    for (const char c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                        c == '.' || c == '_' || c == '-';
        if (!ok) {
            return false;
        }
    }
    return true;
}

// Decides what DropOtherVersions may delete, so a new kind of temporary name must be added here as
// well. Leading digits are required: ".bundle" is refused because AllDigits is false for empty
// text.
bool BundleCache::IsOwnFileName(std::string_view fileName) {
    // <version>.bundle, <version>.bundle.tmp (an atomic write), <version>.bundle.<n>.part (a download)
    const auto dot = fileName.find('.');
    if (dot == std::string_view::npos || !AllDigits(fileName.substr(0, dot))) {
        return false;
    }
    std::string_view rest = fileName.substr(dot);
    if (!rest.starts_with(".bundle")) {
        return false;
    }
    rest.remove_prefix(7);
    if (rest.empty() || rest == ".tmp") {
        return true;
    }
    if (!rest.starts_with(".") || !rest.ends_with(".part")) {
        return false;
    }
    // Drops the leading dot and the five characters of ".part": for "12.bundle.4570.part" rest is
    // ".4570.part", ten long, and substr(1, 4) gives "4570". For a bare ".part" the count wraps to
    // a huge value, substr yields "part", and the name is refused.
    return AllDigits(rest.substr(1, rest.size() - 6));
}

fs::path BundleCache::PathOf(std::string_view name, uint32_t version) const {
    return root_ / std::string(name) / fmt::format("{}.bundle", version);
}

// Nothing is created unless make is set, so lookups leave the disk as it is. An invalid name or a
// disabled cache gives none without a log line.
std::optional<fs::path> BundleCache::Folder(std::string_view name, bool make) const {
    if (!enabled_ || !IsValidName(name)) {
        return std::nullopt;
    }
    std::error_code ec;
    if (!IsPlainDirectory(root_)) {
        // Removed while the client runs: made again, but never through a link put in its place.
        if (!make || fs::exists(fs::symlink_status(root_, ec)) || !fs::create_directories(root_, ec)) {
            return std::nullopt;
        }
    }
    const fs::path folder = root_ / std::string(name);
    const auto status = fs::symlink_status(folder, ec);
    if (status.type() == fs::file_type::directory) {
        return folder;
    }
    if (fs::exists(status)) {
        // A link here would have old versions deleted, and new ones written, in the folder it points to.
        if (make) {
            Log::Error(fmt::format("Bundle cache entry {} is not a plain folder; bundle {} is not cached",
                                   folder.string(), name));
        }
        return std::nullopt;
    }
    if (!make) {
        return std::nullopt;
    }
    fs::create_directory(folder, ec);
    if (ec || !IsPlainDirectory(folder)) {
        Log::Error(fmt::format("Bundle cache folder {} cannot be made: {}", folder.string(),
                               ec ? ec.message() : "not a folder"));
        return std::nullopt;
    }
    return folder;
}

bool BundleCache::Contains(std::string_view name, uint32_t version) const {
    if (!Folder(name, false)) {
        return false;
    }
    std::error_code ec;
    // Only a regular file counts; a link or folder with the right name is treated as not cached.
    return fs::symlink_status(PathOf(name, version), ec).type() == fs::file_type::regular;
}

// The folder must be spelled as PathOf spells it, since keep is recognised by comparing paths, not
// files. Leftover .tmp and .part files match IsOwnFileName too and are deleted along with old
// versions.
void BundleCache::DropOtherVersions(const fs::path& folder, const fs::path& keep) const {
    // Older versions will never be asked for again; names of other forms are not ours to delete.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string fileName = entry.path().filename().string();
        if (entry.path() != keep && IsOwnFileName(fileName) && !entry.is_directory(ec)) {
            fs::remove(entry.path(), ec);
        }
    }
}

bool BundleCache::Store(std::string_view name, uint32_t version, std::span<const uint8_t> bytes) {
    // Folder would refuse the name as well, but silently; this check adds the log line.
    if (!IsValidName(name)) {
        Log::Error(fmt::format("Bundle name \"{}\" refused by the cache", name));
        return false;
    }
    const auto folder = Folder(name, true);
    if (!folder) {
        return false;
    }
    const auto target = PathOf(name, version);
    if (!PersistentData::WriteAtomic(
            target.string(), std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) {
        return false;
    }
    // Runs only after the write succeeded, so a failed Store leaves the earlier versions in place.
    DropOtherVersions(*folder, target);
    return true;
}

// Only makes up a path; the caller creates the file and then passes it to Adopt or deletes it.
std::optional<fs::path> BundleCache::DownloadPath(std::string_view name, uint32_t version) {
    const auto folder = Folder(name, true);
    if (!folder) {
        return std::nullopt;
    }
    static std::atomic<uint64_t> counter{0};
    // Process id and counter are joined into one run of digits, the form IsOwnFileName accepts:
    // version 3, process 4570 and counter 12 give "3.bundle.457012.part". The counter keeps two
    // downloads of the same version in this process apart.
    return *folder / fmt::format("{}.bundle.{}{}.part", version, ::getpid(), counter++);
}

// Takes over the downloaded file whatever the outcome: it is either renamed to its final name or
// removed, so callers need no cleanup after a false.
bool BundleCache::Adopt(std::string_view name, uint32_t version, const fs::path& downloaded) {
    const auto folder = Folder(name, false);
    std::error_code ec;
    // The file must lie directly in the bundle's folder, which makes the rename a move within one
    // directory.
    if (!folder || downloaded.parent_path() != *folder) {
        fs::remove(downloaded, ec);
        return false;
    }
    const auto target = PathOf(name, version);
    fs::rename(downloaded, target, ec);
    if (ec) {
        Log::Error(fmt::format("Bundle {} cannot be cached as {}: {}", name, target.string(), ec.message()));
        fs::remove(downloaded, ec);
        return false;
    }
    DropOtherVersions(*folder, target);
    return true;
}

void BundleCache::Remove(std::string_view name, uint32_t version) {
    if (!Folder(name, false)) {
        return;
    }
    std::error_code ec;
    // A file that is already gone is no error, and a failed removal is not reported.
    fs::remove(PathOf(name, version), ec);
}

// Creation happens under the lock, so simultaneous first calls share one cache.
std::shared_ptr<BundleCache> BundleCache::Default() {
    auto& slot = Slot();
    std::lock_guard lock(slot.mutex);
    if (!slot.cache) {
        slot.cache = std::make_shared<BundleCache>(fs::path(PersistentData::dataPath()) / "AssetBundleCache");
    }
    return slot.cache;
}

// Passing null makes the next Default() build a fresh cache; holders of the previous one keep it
// alive.
void BundleCache::SetDefault(std::shared_ptr<BundleCache> cache) {
    auto& slot = Slot();
    std::lock_guard lock(slot.mutex);
    slot.cache = std::move(cache);
}

}  // namespace engine
