#pragma once
// Sprite frame sets (all sprites of a sheet) by asset address.
#include "engine/render/Sprite.hpp"
#include "framework/assets/AbstractAssetArrayManager.hpp"

class SpritesArrayManager : public AbstractAssetArrayManager<engine::Sprite> {
public:
    // The first manager to wake; cleared when that manager goes.
    static inline SpritesArrayManager* Instance = nullptr;

    ~SpritesArrayManager() override;
    void Awake() override;
    void OnDestroy() override;

private:
    int unloadListener_ = 0;
};
