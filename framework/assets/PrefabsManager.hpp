#pragma once
// Templates (prefabs) of popups and tutorials by asset address.
#include "engine/templates/Template.hpp"
#include "framework/assets/AbstractAssetManager.hpp"

class PrefabsManager : public AbstractAssetManager<engine::Template> {
public:
    // The first manager to wake; cleared when that manager goes.
    static inline PrefabsManager* Instance = nullptr;

    ~PrefabsManager() override;
    void Awake() override;
    void OnDestroy() override;

    std::string DebugResourcesDirectory() const override { return "PopupDebug"; }
};
