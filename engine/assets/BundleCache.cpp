#include "engine/assets/BundleCache.hpp"

#include "engine/log/Log.hpp"
#include "engine/platform/PersistentData.hpp"

#include <fmt/format.h>

#include <mutex>
#include <system_error>

namespace engine {

namespace {

struct DefaultSlot {
    std::mutex mutex;
    std::shared_ptr<BundleCache> cache;
};

DefaultSlot& Slot() {
    static DefaultSlot slot;
    return slot;
}

}  // namespace

BundleCache::BundleCache(std::filesystem::path root) : root_(std::move(root)) {
    std::error_code ec;
    std::filesystem::create_directories(root_, ec);
    if (ec) {
        Log::Error(fmt::format("Bundle cache folder {} cannot be made: {}", root_.string(), ec.message()));
    }
}

bool BundleCache::IsValidName(std::string_view name) {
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

bool BundleCache::ready() const {
    std::error_code ec;
    return std::filesystem::is_directory(root_, ec);
}

std::filesystem::path BundleCache::PathOf(std::string_view name, uint32_t version) const {
    return root_ / std::string(name) / fmt::format("{}.bundle", version);
}

bool BundleCache::Contains(std::string_view name, uint32_t version) const {
    if (!IsValidName(name)) {
        return false;
    }
    std::error_code ec;
    return std::filesystem::is_regular_file(PathOf(name, version), ec);
}

bool BundleCache::Store(std::string_view name, uint32_t version, std::span<const uint8_t> bytes) {
    if (!IsValidName(name)) {
        Log::Error(fmt::format("Bundle name \"{}\" refused by the cache", name));
        return false;
    }
    const auto folder = root_ / std::string(name);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const auto target = PathOf(name, version);
    if (!PersistentData::WriteAtomic(
            target.string(), std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) {
        return false;
    }
    // Older (or other) versions of this bundle will never be asked for again.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path() != target) {
            std::filesystem::remove(entry.path(), ec);
        }
    }
    return true;
}

void BundleCache::Remove(std::string_view name, uint32_t version) {
    if (!IsValidName(name)) {
        return;
    }
    std::error_code ec;
    std::filesystem::remove(PathOf(name, version), ec);
}

std::shared_ptr<BundleCache> BundleCache::Default() {
    auto& slot = Slot();
    std::lock_guard lock(slot.mutex);
    if (!slot.cache) {
        slot.cache = std::make_shared<BundleCache>(std::filesystem::path(PersistentData::dataPath()) /
                                                   "AssetBundleCache");
    }
    return slot.cache;
}

void BundleCache::SetDefault(std::shared_ptr<BundleCache> cache) {
    auto& slot = Slot();
    std::lock_guard lock(slot.mutex);
    slot.cache = std::move(cache);
}

}  // namespace engine
