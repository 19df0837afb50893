/*
 * Gives out an identifier by trying the override first, then the stored file, and last a new
 * random one that it writes back to the same file. Nothing but the override is held in memory, so
 * the file is read on each call without one.
 */
#include "engine/platform/DeviceIdentifier.hpp"

#include "engine/log/Log.hpp"
#include "engine/platform/PersistentData.hpp"

#include <filesystem>
#include <random>

namespace engine {
namespace {

std::string& Override() {
    static std::string id;
    return id;
}

std::string MakeId() {
    std::random_device device;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string id;
    // 32 hexadecimal digits of 4 random bits each make 128 bits.
    for (int i = 0; i < 32; ++i) {
        id += "0123456789abcdef"[digit(device)];
    }
    return id;
}

bool LooksValid(const std::string& id) {
    if (id.empty() || id.size() > 128) {
        return false;
    }
    for (unsigned char c : id) {
        if (c <= ' ' || c > '~') {
            return false;
        }
    }
    return true;
}

}  // namespace

void DeviceIdentifier::SetOverride(std::string id) {
    Override() = std::move(id);
}

std::string DeviceIdentifier::Get() {
    // An empty override counts as none, so SetOverride("") returns to the stored identifier.
    if (!Override().empty()) {
        return Override();
    }
    const std::string path = (std::filesystem::path(PersistentData::dataPath()) / kFileName).string();
    if (auto stored = PersistentData::ReadFile(path)) {
        // Trailing line ends, as a text editor adds, would fail LooksValid() and cost the player
        // the stored identifier.
        while (!stored->empty() && (stored->back() == '\n' || stored->back() == '\r')) {
            stored->pop_back();
        }
        if (LooksValid(*stored)) {
            return *stored;
        }
        Log::Warning("Stored device identifier is unreadable; making a new one");
    }
    std::string id = MakeId();
    if (!PersistentData::WriteAtomic(path, id)) {
        Log::Warning("Device identifier could not be stored; it will change on the next run");
    }
    return id;
}

}  // namespace engine
