#pragma once
// A runtime on a manual clock with a silent sound player, and, when asked, the bundle loader holding the
// bundle "anim" (sheets of 4 and 2 frames and a still sprite) behind a sheet manager.
#include "engine/assets/AssetBundle.hpp"
#include "engine/assets/AssetBundleWriter.hpp"
#include "engine/assets/BackgroundQueue.hpp"
#include "engine/assets/BundleCache.hpp"
#include "engine/render/ImageCodec.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/Texture.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "framework/assets/AssetBundleManager.hpp"
#include "framework/assets/SpritesArrayManager.hpp"
#include "framework/sound/AudioScript.hpp"
#include "tests/framework/sound/SoundFixture.hpp"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// The address of an asset of the test bundle "anim".
inline std::string AnimUrl(const std::string& asset) {
    return "ab%files/%anim%1#" + asset;
}

class AmbientFixture : public SoundFixture {
protected:
    // The bundle loader with the frames bundle (in place of the sound fixture's sounds).
    void AddLoader() {
        auto* object = engine::SceneObject::Create("Loader");
        loader = object->AddComponent<AssetBundles::AssetBundleManager>();
        loader->bundleCache = std::make_shared<engine::BundleCache>(std::filesystem::temp_directory_path());
        arrays = object->AddComponent<SpritesArrayManager>();
        engine::AssetBundleWriter writer("anim", 1);
        writer.AddSpriteSheet("boat", Png(16, 4), Sheet(4));
        writer.AddSpriteSheet("chicken", Png(8, 4), Sheet(2));
        writer.AddSprite("still", Png(4, 4));
        loader->assetBundleCache["anim"] = {engine::AssetBundle::Open(writer.Build(), "anim")};
        Frame();
    }

    static std::string Url(const std::string& asset) { return AnimUrl(asset); }

    static std::vector<uint8_t> Png(int width, int height) {
        engine::Texture texture(width, height, "png");
        texture.Fill({200, 100, 50, 255});
        return engine::ImageCodec::EncodePng(texture);
    }
    // count frames of 4x4 in a row, named f0, f1, ...
    static std::string Sheet(int count) {
        std::string sprites;
        for (int i = 0; i < count; ++i) {
            sprites += (i ? ", " : "") + std::string(R"({"name": "f)") + std::to_string(i) +
                       R"(", "rect": [)" + std::to_string(i * 4) + ", 0, 4, 4]}";
        }
        return R"({"sprites": [)" + sprites + "]}";
    }
    // Sprites made here, not from a bundle: nothing counts them.
    static std::vector<std::shared_ptr<engine::Sprite>> Frames(int count) {
        auto texture = std::make_shared<engine::Texture>(4 * count, 4, "frames");
        std::vector<std::shared_ptr<engine::Sprite>> frames;
        for (int i = 0; i < count; ++i) {
            frames.push_back(engine::Sprite::Create(texture, {float(i * 4), 0, 4, 4}, {0.5f, 0.5f}, 100.0f,
                                                    "f" + std::to_string(i)));
        }
        return frames;
    }

    SpritesArrayManager* arrays = nullptr;
};
