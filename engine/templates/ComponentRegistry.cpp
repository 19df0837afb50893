/*
 * Keeps the process-wide table of component descriptions, found by type name or by C++ type. Both
 * maps share the same immutable entries under one mutex. Lookups return shared ownership, so an
 * entry a caller holds outlives its replacement or removal.
 */
#include "engine/templates/ComponentRegistry.hpp"

#include <map>
#include <mutex>

namespace engine {

namespace {

struct Registry {
    std::mutex mutex;
    // The transparent comparison lets a string_view be looked up without building a string.
    std::map<std::string, std::shared_ptr<const ComponentRegistry::Entry>, std::less<>> entries;
    std::map<std::type_index, std::shared_ptr<const ComponentRegistry::Entry>> byType;
};

// Function-local so registrations from static initialisers of any file find it constructed.
Registry& R() {
    static Registry registry;
    return registry;
}

}  // namespace

// The first match in description order wins. The pointer is into the entry, so the caller must
// keep the entry alive while using it.
const FieldInfo* ComponentRegistry::Entry::FindField(std::string_view name) const {
    for (const auto& field : fields) {
        if (field.name == name) {
            return &field;
        }
    }
    return nullptr;
}

void ComponentRegistry::Add(Entry entry) {
    auto& r = R();
    std::lock_guard lock(r.mutex);
    auto name = entry.typeName;
    auto shared = std::make_shared<const Entry>(std::move(entry));
    // Must come before the next line, which moves shared away.
    r.byType[shared->type] = shared;
    r.entries[std::move(name)] = std::move(shared);
}

std::shared_ptr<const ComponentRegistry::Entry> ComponentRegistry::Find(std::string_view typeName) {
    auto& r = R();
    std::lock_guard lock(r.mutex);
    const auto it = r.entries.find(typeName);
    return it == r.entries.end() ? nullptr : it->second;
}

std::shared_ptr<const ComponentRegistry::Entry> ComponentRegistry::FindByType(std::type_index type) {
    auto& r = R();
    std::lock_guard lock(r.mutex);
    const auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

void ComponentRegistry::Unregister(std::string_view typeName) {
    auto& r = R();
    std::lock_guard lock(r.mutex);
    if (const auto it = r.entries.find(typeName); it != r.entries.end()) {
        // A later registration of the same C++ type under another name may own this slot; the
        // pointer comparison leaves it in place.
        if (const auto t = r.byType.find(it->second->type); t != r.byType.end() && t->second == it->second) {
            r.byType.erase(t);
        }
        r.entries.erase(it);
    }
}

}  // namespace engine
