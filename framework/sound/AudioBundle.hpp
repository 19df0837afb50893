#pragma once
// A clip held by asset address: it asks the audio manager for the clip when made, and a play request made
// before the clip arrived is kept and carried out when it does.
#include "engine/audio/AudioClip.hpp"
#include "framework/assets/AssetContainer.hpp"

#include <functional>
#include <memory>
#include <string>

class AudioBundle : public AssetContainer<engine::AudioClip> {
public:
    std::shared_ptr<engine::AudioClip> clip;
    std::string url;
    std::function<void()> action;       // once, when the clip arrives
    std::function<void()> innerAction;  // the play request waiting for the clip

    // An empty address leaves the holder empty (with an error line).
    explicit AudioBundle(std::string url, std::function<void()> action = {});
    ~AudioBundle() override;
    AudioBundle(const AudioBundle&) = delete;
    AudioBundle& operator=(const AudioBundle&) = delete;

    void SetAsset(std::shared_ptr<engine::AudioClip> asset, const std::string& url) override;
    void SetClip(std::shared_ptr<engine::AudioClip> asset);
    void Play();
    void PlayLoop();

private:
    // What the manager holds: an answer after this holder is gone goes nowhere.
    struct Relay final : AssetContainer<engine::AudioClip> {
        AudioBundle* owner = nullptr;
        void SetAsset(std::shared_ptr<engine::AudioClip> asset, const std::string& url) override {
            if (owner) {
                owner->SetAsset(std::move(asset), url);
            }
        }
    };
    std::shared_ptr<Relay> relay_;
};
