/*
 * Claims the shared Instance on waking if it is free, clearing the cache, and gives it up only
 * while holding it.
 */
#include "framework/sound/AudioManager.hpp"

AudioManager::~AudioManager() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

void AudioManager::Awake() {
    if (Instance == nullptr) {
        Instance = this;
        ClearCache();
    }
}

void AudioManager::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
}
