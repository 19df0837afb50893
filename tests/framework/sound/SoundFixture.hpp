#pragma once
// A runtime with a manual clock and a silent backend, an AudioScript with its source, and a bundle loader
// holding one bundle "sfx" with sounds, behind an AudioManager.
#include "engine/assets/AssetBundleWriter.hpp"
#include "engine/assets/BackgroundQueue.hpp"
#include "engine/assets/BundleCache.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "framework/assets/AssetBundleManager.hpp"
#include "framework/sound/AudioManager.hpp"
#include "framework/sound/AudioScript.hpp"
#include "tests/engine/audio/AudioFixture.hpp"

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

class SoundFixture : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        auto* player = engine::SceneObject::Create("Audio");
        source = player->AddComponent<engine::AudioSource>();
        audio = player->AddComponent<AudioScript>();
        Frame();
    }
    void TearDown() override {
        engine::BackgroundQueue::Drain();
        engine::Runtime::RunFrame();  // deliver what the worker posted before the runtime goes
        AudioFixture::TearDown();
    }

    // The loader and the manager, with the bundle already in memory.
    void AddLoader() {
        auto* object = engine::SceneObject::Create("Loader");
        loader = object->AddComponent<AssetBundles::AssetBundleManager>();
        loader->bundleCache = std::make_shared<engine::BundleCache>(std::filesystem::temp_directory_path());
        manager = object->AddComponent<AudioManager>();
        engine::AssetBundleWriter writer("sfx", 1);
        writer.AddSound("click", MakeWav(1000, 1, 100));
        writer.AddSound("coin", MakeWav(1000, 1, 300));
        writer.AddSound("noise", {'n', 'o', 'i', 's', 'e'});
        loader->assetBundleCache["sfx"] = {engine::AssetBundle::Open(writer.Build(), "sfx")};
        Frame();
    }

    static std::string Url(const std::string& asset) { return "ab%files/%sfx%1#" + asset; }

    // Frames until the condition holds; false after a generous real-time limit (a hang, not a speed test).
    bool FramesUntil(const std::function<bool()>& done) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) {
                return false;
            }
            Frame(0.016);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    engine::AudioSource* source = nullptr;
    AudioScript* audio = nullptr;
    AssetBundles::AssetBundleManager* loader = nullptr;
    AudioManager* manager = nullptr;
};
