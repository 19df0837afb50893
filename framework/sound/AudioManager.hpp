#pragma once
// Sound clips by asset address. A clip is decoded on the loader's thread as it comes out of its bundle.
#include "engine/assets/AssetBundle.hpp"
#include "engine/audio/AudioClip.hpp"
#include "framework/assets/AbstractAssetManager.hpp"
#include "framework/assets/AssetBundleManager.hpp"

namespace AssetBundles::detail {
template <>
struct AssetLoad<engine::AudioClip> {
    static std::shared_ptr<engine::AudioClip> One(engine::AssetBundle& b, const std::string& n) {
        auto raw = b.LoadSoundClip(n);
        return raw ? engine::AudioClip::FromSoundClip(*raw) : nullptr;
    }
};
}  // namespace AssetBundles::detail

class AudioManager : public AbstractAssetManager<engine::AudioClip> {
public:
    // The first manager to wake; cleared when that manager goes.
    static inline AudioManager* Instance = nullptr;

    ~AudioManager() override;
    void Awake() override;
    void OnDestroy() override;

    std::string DebugResourcesDirectory() const override { return "DebugAudio"; }
};
