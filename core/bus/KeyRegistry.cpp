/*
 * Gives each distinct key text a small id and finds either one from the other. The deque holds the
 * texts by id, the map leads from text to id, and one mutex guards both. Nothing is ever erased,
 * so ids and returned references stay valid after the lock is released.
 */
#include "core/bus/KeyRegistry.hpp"

#include <deque>
#include <functional>
#include <mutex>
#include <unordered_map>

namespace {

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

struct Registry {
    std::mutex mutex;
    std::deque<std::string> texts{std::string()};  // a deque keeps references stable; slot 0 is "no key"
    std::unordered_map<std::string_view, EventId, TextHash, std::equal_to<>> ids;
};

// Never destroyed: listeners may still be removed while the process exits.
Registry& R() {
    static Registry* registry = new Registry();
    return *registry;
}

}  // namespace

EventId KeyRegistry::Intern(std::string_view text) {
    auto& r = R();
    std::lock_guard lock(r.mutex);
    if (const auto it = r.ids.find(text); it != r.ids.end()) {
        return it->second;
    }
    // The id is the text's position in the deque, so the first interned text gets 1.
    const auto id = static_cast<EventId>(r.texts.size());
    const std::string& stored = r.texts.emplace_back(text);
    // The map key must view the stored copy, since the caller's text may be gone after this call.
    r.ids.emplace(std::string_view(stored), id);
    return id;
}

EventId KeyRegistry::Find(std::string_view text) {
    auto& r = R();
    std::lock_guard lock(r.mutex);
    const auto it = r.ids.find(text);
    return it == r.ids.end() ? 0 : it->second;
}

EventId KeyRegistry::FindAndRemember(std::string_view text, Slot& slot) {
    auto& r = R();
    std::lock_guard lock(r.mutex);
    const auto it = r.ids.find(text);
    if (it == r.ids.end()) {
        return 0;  // not remembered: the text may be interned later
    }
    // Keeps the caller's address and the registry's copy, because a different text may later
    // occupy the same address.
    slot = Slot{text.data(), &r.texts[it->second], static_cast<std::uint32_t>(text.size()), it->second};
    return it->second;
}

const std::string& KeyRegistry::Text(EventId id) {
    auto& r = R();
    std::lock_guard lock(r.mutex);
    return id < r.texts.size() ? r.texts[id] : r.texts[0];
}
