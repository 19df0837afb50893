/*
 * Fetches one clip through the audio manager and hands it to the sound player. The manager gets a
 * relay rather than the bundle itself, and the answer flows from the relay through SetAsset to
 * SetClip. A play request made earlier waits in innerAction and is run from there.
 */
#include "framework/sound/AudioBundle.hpp"

#include "engine/log/Log.hpp"
#include "framework/sound/AudioManager.hpp"
#include "framework/sound/AudioScript.hpp"

AudioBundle::AudioBundle(std::string address, std::function<void()> onClip)
    : relay_(std::make_shared<Relay>()) {
    relay_->owner = this;
    if (address.empty()) {
        engine::Log::Error("Empty audio url!!");
        return;
    }
    // Both fields are filled before the request, so an answer that comes during the call already
    // finds them.
    url = std::move(address);
    action = std::move(onClip);
    if (AudioManager::Instance == nullptr) {
        engine::Log::Error("No audio manager to load " + url);
        return;
    }
    AudioManager::Instance->GetAsset(url, std::shared_ptr<AssetContainer<engine::AudioClip>>(relay_));
}

AudioBundle::~AudioBundle() {
    // The manager may still share the relay; without an owner it drops a late answer.
    relay_->owner = nullptr;
}

void AudioBundle::SetAsset(std::shared_ptr<engine::AudioClip> asset, const std::string&) {
    SetClip(std::move(asset));
}

void AudioBundle::SetClip(std::shared_ptr<engine::AudioClip> asset) {
    // Stored before the actions run, so that a waiting Play finds the clip instead of queueing
    // itself again.
    clip = std::move(asset);
    // Copies: either action may replace the fields while it runs; both are cleared afterwards.
    auto first = action;
    auto second = innerAction;
    if (first) {
        first();
    }
    if (second) {
        second();
    }
    action = nullptr;
    innerAction = nullptr;
}

void AudioBundle::Play() {
    if (clip) {
        if (AudioScript::Instance) {
            AudioScript::Instance->Play(clip);
        }
    } else if (!url.empty()) {
        // The newest request wins: Play followed by PlayLoop before the clip arrives only loops.
        innerAction = [this] { Play(); };
    } else {
        engine::Log::Error("AudioClip is null!!");
    }
}

void AudioBundle::PlayLoop() {
    if (clip) {
        if (AudioScript::Instance) {
            AudioScript::Instance->PlayLoop(clip);
        }
    } else if (!url.empty()) {
        innerAction = [this] { PlayLoop(); };
    } else {
        engine::Log::Error("AudioClip is null!!");
    }
}
