#include "framework/assets/UIPrefabsManager.hpp"

#include "core/bus/Messenger.hpp"
#include "engine/log/Log.hpp"
#include "engine/runtime/SceneObject.hpp"

#include <fmt/format.h>
#include "engine/templates/ComponentRegistry.hpp"

void UIPrefabsManager::Start() {
    for (auto& record : prefabs) {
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
    const auto it = prefabsCache.find(type);
    return it == prefabsCache.end() ? nullptr : it->second;
}

ENGINE_REGISTER_COMPONENT(UIPrefabsManager);
