#pragma once
// A runtime on a manual clock with, when asked, the bundle loader holding the bundle "anim" behind the atlas
// and sheet managers: the atlases "walk" and "pair" (four and two frames stored out of name order), the
// one-sprite atlas "flag", the sheets "boat" (four frames), "chicken" (two) and "one" (one), and the single
// sprite "still". Frames are named f0, f1, ...
#include "engine/assets/AssetBundle.hpp"
#include "engine/assets/AssetBundleWriter.hpp"
#include "engine/assets/BackgroundQueue.hpp"
#include "engine/assets/BundleCache.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/ImageCodec.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/Texture.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/ui/Image.hpp"
#include "engine/world2d/SortingLayers.hpp"
#include "engine/world2d/SpriteRenderer.hpp"
#include "framework/assets/AssetBundleManager.hpp"
#include "framework/assets/SpriteAtlasManager.hpp"
#include "framework/assets/SpritesArrayManager.hpp"
#include "framework/sprites/SpriteAnimationComponent.hpp"
#include "framework/sprites/SpriteRendererAnimationComponent.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

inline std::string AnimUrl(const std::string& asset) {
    return "ab%files/%anim%1#" + asset;
}

class SpriteAnimationFixture : public ::testing::Test {
protected:
    using Sprites = std::vector<std::shared_ptr<engine::Sprite>>;

    void SetUp() override {
        clock = std::make_shared<engine::ManualClock>();
        engine::Time::SetClock(clock);
        engine::SortingLayers::SetLayers({"Default",
                                          std::string(SpriteRendererAnimationComponent::LAYER_STATIC),
                                          std::string(SpriteRendererAnimationComponent::LAYER_ANIM),
                                          std::string(SpriteRendererAnimationComponent::LAYER_ANIM_MOVING)});
    }
    void TearDown() override {
        engine::BackgroundQueue::Drain();
        engine::Runtime::RunFrame();  // deliver what the worker posted before the runtime goes
        engine::Runtime::Shutdown();
        engine::Time::SetClock(nullptr);
    }

    void Frame(double seconds = 0.0) {
        clock->Advance(seconds);
        engine::Runtime::RunFrame();
    }
    // Frames until the condition holds; false after a generous real-time limit (a hang, not a speed test).
    bool FramesUntil(const std::function<bool()>& done) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) {
                return false;
            }
            Frame(0.001);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    void AddLoader() {
        loaderObject = engine::SceneObject::Create("Loader");
        loader = loaderObject->AddComponent<AssetBundles::AssetBundleManager>();
        loader->bundleCache = std::make_shared<engine::BundleCache>(std::filesystem::temp_directory_path());
        atlases = loaderObject->AddComponent<SpriteAtlasManager>();
        arrays = loaderObject->AddComponent<SpritesArrayManager>();
        engine::AssetBundleWriter writer("anim", 1);
        writer.AddAtlas("walk", Png(16, 4), Description({"f2", "f0", "f3", "f1"}));
        writer.AddAtlas("pair", Png(8, 4), Description({"f1", "f0"}));
        writer.AddAtlas("flag", Png(4, 4), Description({"flag0"}));
        writer.AddSpriteSheet("boat", Png(16, 4), Description({"f0", "f1", "f2", "f3"}));
        writer.AddSpriteSheet("chicken", Png(8, 4), Description({"f0", "f1"}));
        writer.AddSpriteSheet("one", Png(4, 4), Description({"f0"}));
        writer.AddSprite("still", Png(4, 4));
        loader->assetBundleCache["anim"] = {engine::AssetBundle::Open(writer.Build(), "anim")};
        Frame();
    }
    int SetCount(const Sprites& sprites) const { return loader->arraySpritesCache->ReferenceCount(sprites); }
    int SpriteCount(const std::shared_ptr<engine::Sprite>& sprite) const {
        return loader->spritesCache->ReferenceCount(sprite.get());
    }

    static std::vector<uint8_t> Png(int width, int height) {
        engine::Texture texture(width, height, "png");
        texture.Fill({200, 100, 50, 255});
        return engine::ImageCodec::EncodePng(texture);
    }
    // Frames of 4x4 in a row, with the names given.
    static std::string Description(const std::vector<std::string>& names) {
        std::string sprites;
        for (size_t i = 0; i < names.size(); ++i) {
            sprites += (i ? ", " : "") + std::string(R"({"name": ")") + names[i] + R"(", "rect": [)" +
                       std::to_string(i * 4) + ", 0, 4, 4]}";
        }
        return R"({"sprites": [)" + sprites + "]}";
    }
    // Frames made here, not from a bundle: nothing counts them.
    static Sprites Frames(int count, const std::string& prefix = "f") {
        auto texture = std::make_shared<engine::Texture>(4 * count, 4, "frames");
        Sprites frames;
        for (int i = 0; i < count; ++i) {
            frames.push_back(engine::Sprite::Create(texture, {float(i * 4), 0, 4, 4}, {0.5f, 0.5f}, 100.0f,
                                                    prefix + std::to_string(i)));
        }
        return frames;
    }

    std::shared_ptr<engine::ManualClock> clock;
    engine::SceneObject* loaderObject = nullptr;
    AssetBundles::AssetBundleManager* loader = nullptr;
    SpriteAtlasManager* atlases = nullptr;
    SpritesArrayManager* arrays = nullptr;
};

// What the tests over both components need to know of each.
template <class C>
struct AnimationTraits;
template <>
struct AnimationTraits<SpriteRendererAnimationComponent> {
    using Graphic = engine::SpriteRenderer;
    // Four frames f0..f3 by address.
    static std::string FourFrames() { return AnimUrl("atlas:walk"); }
    static std::string TwoFrames() { return AnimUrl("atlas:pair"); }
    // The first frame of a cycle stays timeDelta, as every other frame does.
    static void Pace(SpriteRendererAnimationComponent& c, float seconds) {
        c.timeDelta = seconds;
        c.startDelay = seconds;
    }
};
template <>
struct AnimationTraits<SpriteAnimationComponent> {
    using Graphic = engine::ui::Image;
    static std::string FourFrames() { return AnimUrl("boat"); }
    static std::string TwoFrames() { return AnimUrl("chicken"); }
    static void Pace(SpriteAnimationComponent& c, float seconds) { c.timeDelta = seconds; }
};

// A component of type C on a new object over its graphic.
template <class C>
class AnimationTest : public SpriteAnimationFixture {
protected:
    using Traits = AnimationTraits<C>;
    using Graphic = typename Traits::Graphic;

    void SetUp() override {
        SpriteAnimationFixture::SetUp();
        std::tie(object, graphic, anim) = Make("Frames");
        Frame();
    }
    std::tuple<engine::SceneObject*, Graphic*, C*> Make(const std::string& name, bool withGraphic = true) {
        auto* o = engine::SceneObject::Create(name);
        Graphic* g = withGraphic ? o->AddComponent<Graphic>() : nullptr;
        return {o, g, o->template AddComponent<C>()};
    }
    // The name of the sprite shown, "" for none.
    std::string Shown() const { return Shown(graphic); }
    static std::string Shown(const Graphic* g) {
        return g->enabled() && g->sprite() ? g->sprite()->name : "";
    }
    // What shows at each step of seconds, for count steps.
    std::vector<std::string> Record(size_t count, double seconds) {
        std::vector<std::string> seen;
        for (size_t i = 0; i < count; ++i) {
            seen.push_back(Shown());
            Frame(seconds);
        }
        return seen;
    }

    engine::SceneObject* object = nullptr;
    Graphic* graphic = nullptr;
    C* anim = nullptr;
};

using AnimationComponents = ::testing::Types<SpriteRendererAnimationComponent, SpriteAnimationComponent>;
