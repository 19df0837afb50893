/*
 * Reads templates by type from scene data, moves them into a map at Start and answers bus requests
 * from that map. The fields must therefore be read before Start, because records added later are
 * not moved over.
 */
#include "framework/assets/UIPrefabsManager.hpp"

#include "core/bus/Messenger.hpp"
#include "engine/log/Log.hpp"
#include "engine/runtime/SceneObject.hpp"

#include "engine/templates/ComponentRegistry.hpp"

#include <fmt/format.h>

void UIPrefabsManager::DescribeFields(engine::FieldList<UIPrefabsManager>& f) {
    f.Custom(
        "prefabs", [](UIPrefabsManager& c, const boost::json::value& value, engine::FieldContext& context) {
            // Reading the field again replaces the earlier records instead of adding to them.
            c.prefabs.clear();
            engine::fields::ForEachRecord(value, "{type, prefab}", [&](const boost::json::object& entry) {
                PrefabRecord record;
                engine::fields::ReadKey(entry, "type", record.type, context);
                engine::fields::ReadKey(entry, "prefab", record.prefab, context);
                c.prefabs.push_back(std::move(record));
            });
        });
}

void UIPrefabsManager::Start() {
    for (auto& record : prefabs) {
        // For a repeated type try_emplace moves nothing, so the refused template stays in its
        // record until prefabs is cleared below.
        if (!prefabsCache.try_emplace(record.type, std::move(record.prefab)).second) {
            engine::Log::Error(
                fmt::format("UIPrefabsManager: two prefabs of type {}; the first is kept", int(record.type)));
        }
    }
    prefabs.clear();
    Messenger<PREFAB_TYPE>::AddListener(
        EVENT_KEY, [this](PREFAB_TYPE type) { return GetPrefab(type); }, gameObject());
}

std::shared_ptr<engine::Template> UIPrefabsManager::GetPrefab(PREFAB_TYPE type) const {
    // A type without a template gives null, which the bus listener passes on.
    const auto it = prefabsCache.find(type);
    return it == prefabsCache.end() ? nullptr : it->second;
}

ENGINE_REGISTER_COMPONENT(UIPrefabsManager);
