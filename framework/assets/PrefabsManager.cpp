/*
 * Publishes the first manager to wake as the shared Instance until it goes.
 */
#include "framework/assets/PrefabsManager.hpp"
#include "engine/templates/ComponentRegistry.hpp"

PrefabsManager::~PrefabsManager() {
    // Without this check, destroying a duplicate would unset the first manager.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void PrefabsManager::Awake() {
    if (Instance == nullptr) {
        Instance = this;
        ClearCache();
    }
}

void PrefabsManager::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

ENGINE_REGISTER_COMPONENT(PrefabsManager);
