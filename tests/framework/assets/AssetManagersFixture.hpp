/*
 * SetUp builds a small runtime for a test: component types, manual clock, scratch folder, empty
 * scene, server and then the managers, in an order that lets later steps use earlier ones. A test
 * publishes a bundle into the server's folder, asks a manager for an asset by address, and drives
 * FramesUntil until the answer comes. Messages meant for the game server are recorded in sent, and
 * BundleLoadedTexts reads them back. TearDown stops the server and the background work before the
 * runtime and the folder disappear.
 */
#pragma once
// A scene with the bundle loader and the asset managers on one object, a scratch bundle cache, and the
// development server serving bundles made by the test. Frames advance time only when told.
#include "core/bus/Messenger.hpp"
#include "core/net/ConnectionEvent.hpp"
#include "engine/assets/AssetBundleWriter.hpp"
#include "engine/assets/BackgroundQueue.hpp"
#include "engine/json/JsonMapper.hpp"
#include "engine/platform/Application.hpp"
#include "engine/render/ImageCodec.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "framework/assets/AssetBundleManager.hpp"
#include "framework/assets/PrefabsManager.hpp"
#include "framework/assets/SpriteAtlasManager.hpp"
#include "framework/assets/SpritesArrayManager.hpp"
#include "framework/assets/SpritesManager.hpp"
#include "tools/devserver/DevServer.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace Demo {

struct Label : engine::Component {
    std::string text;
    static void DescribeFields(engine::FieldList<Label>& f) { f.Field("text", &Label::text); }
};

// A window script with child references, another template and a sprite.
struct WindowScript : engine::Component {
    engine::Ref<Label> title;
    engine::Ref<engine::SceneObject> panel;
    std::shared_ptr<engine::Template> rowTemplate;
    std::shared_ptr<engine::Sprite> icon;
    // Set in Awake, so it is true just when the title reference was bound and the label's text was
    // filled before Awake ran. A test reads it to prove that order.
    bool awokeWithTitle = false;
    void Awake() override { awokeWithTitle = title && title->text == "Barracks"; }
    static void DescribeFields(engine::FieldList<WindowScript>& f) {
        f.Field("title", &WindowScript::title)
            .Field("panel", &WindowScript::panel)
            .Field("rowTemplate", &WindowScript::rowTemplate)
            .Field("icon", &WindowScript::icon);
    }
};

}  // namespace Demo

class AssetManagersFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ComponentRegistry::Register<Demo::Label>("Demo::Label");
        engine::ComponentRegistry::Register<Demo::WindowScript>("Demo::WindowScript");
        clock = std::make_shared<engine::ManualClock>();
        engine::Time::SetClock(clock);
        engine::Application::SetPlatform("Android");
        std::random_device random;
        scratch = std::filesystem::temp_directory_path() /
                  ("framework-assets-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
        std::filesystem::create_directories(scratch / "http" / "Android");
        cache = std::make_shared<engine::BundleCache>(scratch / "cache");
        // The default is replaced before the managers are made, so the loader works on the scratch
        // cache, which tests then inspect through cache.
        engine::BundleCache::SetDefault(cache);
        engine::SceneManager::RegisterScene("Test", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("Test");

        Dev::DevServerOptions options;
        options.httpRoot = (scratch / "http").string();
        server = std::make_unique<Dev::DevServer>(options);
        // Started before an address is built, because Base reads the port from the running server.
        ASSERT_TRUE(server->Start()) << server->Error();

        managers = engine::SceneObject::Create("Managers");
        loader = managers->AddComponent<AssetBundles::AssetBundleManager>();
        sprites = managers->AddComponent<SpritesManager>();
        prefabs = managers->AddComponent<PrefabsManager>();
        atlases = managers->AddComponent<SpriteAtlasManager>();
        arrays = managers->AddComponent<SpritesArrayManager>();

        recorder = engine::SceneObject::Create("Recorder");
        // Derived fixtures register their own listeners under recorder as well, so this must run
        // before their part of SetUp.
        Messenger<std::string>::AddListener(
            CONNECTION_EVENT::SEND_MESSAGE, [this](const std::string& envelope) { sent.push_back(envelope); },
            recorder);
    }

    void TearDown() override {
        // The order matters: no new responses can arrive once the server is gone, then queued
        // background work is finished, and a last frame runs before Shutdown. The clock, the cache
        // and the folder go last because that work may still use them.
        server.reset();
        engine::BackgroundQueue::Drain();
        engine::Runtime::RunFrame();
        engine::Runtime::Shutdown();
        engine::Time::SetClock(nullptr);
        engine::BundleCache::SetDefault(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(scratch, ec);
    }

    void Frame() {
        clock->Advance(0.016);
        engine::Runtime::RunFrame();
    }
    // Frames until the condition holds; false after a generous real-time limit (a hang, not a speed test).
    bool FramesUntil(const std::function<bool()>& done) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The condition is checked before the first frame, so an answer given at once costs no
        // frame. The limit uses real time because the manual clock moves 16 ms per frame, which
        // can be far faster than the download beside it; the 1 ms sleep gives other threads room
        // to work.
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) {
                return false;
            }
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    static std::vector<uint8_t> Png(int width, int height) {
        engine::Texture texture(width, height, "png");
        texture.Fill({200, 100, 50, 255});
        return engine::ImageCodec::EncodePng(texture);
    }

    // The "ui" bundle: a window template with a script, a row template, sprites, a sheet and an atlas.
    static engine::AssetBundleWriter UiBundle(const std::string& name = "ui", uint32_t version = 1) {
        engine::AssetBundleWriter writer(name, version);
        // References are resolved when the template is instantiated: "#Panel/Title" is a path
        // below its root, while "template:Row" and "dot" name other assets of this bundle.
        writer.AddTemplate("Window", R"({"name": "Window",
            "components": [{"type": "Demo::WindowScript", "title": "#Panel/Title", "panel": "#Panel",
                            "rowTemplate": "template:Row", "icon": "dot"}],
            "children": [{"name": "Panel", "children": [
                {"name": "Title", "components": [{"type": "Demo::Label", "text": "Barracks"}]}]}]})");
        writer.AddTemplate("Row",
                           R"({"name": "Row", "components": [{"type": "Demo::Label", "text": "row"}]})");
        writer.AddTemplate("NoScript", R"({"name": "NoScript", "children": [{"name": "Child"}]})");
        writer.AddSprite("dot", Png(4, 4));
        // Eleven sprites, s0 to s10: one more than the ten that SpritesManager keeps for a bundle.
        for (int i = 0; i < 11; ++i) {
            writer.AddSprite("s" + std::to_string(i), Png(2, 2));
        }
        writer.AddSpriteSheet("icons", Png(8, 4),
                              R"({"sprites": [{"name": "sword", "rect": [0, 0, 4, 4]},
                                              {"name": "shield", "rect": [4, 0, 4, 4]}]})");
        // The names are stored as b, a, c so that a test can see the atlas manager sort them.
        writer.AddAtlas(
            "flags", Png(12, 4),
            R"({"sprites": [{"name": "b", "rect": [0, 0, 4, 4]}, {"name": "a", "rect": [4, 0, 4, 4]},
                                        {"name": "c", "rect": [8, 0, 4, 4]}]})");
        return writer;
    }

    // Serves the bundle at /Android/<name>.
    size_t Publish(const std::string& name, const std::vector<uint8_t>& bytes) {
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before a request can ask for it.
        std::ofstream(scratch / "http" / "Android" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return bytes.size();
    }
    size_t PublishUi() { return Publish("ui", UiBundle().Build()); }
    // Ends in a slash because the address parser appends the platform folder directly to it.
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(server->HttpPort()) + "/"; }
    // "ab%<base>%name%version[%size]"
    std::string BundleAddress(const std::string& name, int version = 1, int size = -1) const {
        // The size is in bytes; a negative one leaves the part out, which the parser reads as size
        // 0.
        std::string address = "ab%" + Base() + "%" + name + "%" + std::to_string(version);
        return size < 0 ? address : address + "%" + std::to_string(size);
    }

    // The texts of the USER BUNDLE_LOADED requests sent so far.
    std::vector<std::string> BundleLoadedTexts() const {
        std::vector<std::string> texts;
        for (const auto& envelope : sent) {
            const auto value = engine::json::Parse(envelope);
            if (value.at("commandFamily").to_number<int>() == 1 &&
                value.at("command").to_number<int>() == 1008) {
                // The data field is a JSON text inside a JSON string, so it is parsed a second
                // time to reach the plain text, for example a url followed by "#3".
                const auto data = engine::json::Parse(std::string(value.at("data").as_string()));
                texts.emplace_back(data.as_string());
            }
        }
        return texts;
    }

    std::shared_ptr<engine::ManualClock> clock;
    std::filesystem::path scratch;
    std::shared_ptr<engine::BundleCache> cache;
    std::unique_ptr<Dev::DevServer> server;
    // Borrowed pointers: the fixture never deletes these objects, and they must not be used once
    // managers is destroyed or Shutdown has run.
    engine::SceneObject* managers = nullptr;
    engine::SceneObject* recorder = nullptr;
    AssetBundles::AssetBundleManager* loader = nullptr;
    SpritesManager* sprites = nullptr;
    PrefabsManager* prefabs = nullptr;
    SpriteAtlasManager* atlases = nullptr;
    SpritesArrayManager* arrays = nullptr;
    std::vector<std::string> sent;
};
