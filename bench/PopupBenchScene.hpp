#pragma once
// What the popup window benchmarks share: headless at 1280 x 720 on the offscreen renderer, a scene with a
// canvas and its "Popups" host, the real popup queue, the popup bundle's templates given at once (a loaded
// bundle) and one cached sprite for every address. The benchmark registers its windows' components first.
#include "engine/log/Log.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/OffscreenRenderer.hpp"
#include "engine/render/Screen.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/templates/TemplateLibrary.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UiComponentTypes.hpp"
#include "framework/assets/PrefabsManager.hpp"
#include "framework/assets/SpritesManager.hpp"
#include "framework/popups/PopupManager.hpp"
#include "framework/popups/PopupParent.hpp"
#include "framework/scheduling/QueueCoroutineManager.hpp"
#include "framework/sprites/SpriteComponentTypes.hpp"
#include "framework/text/TextComponentTypes.hpp"
#include "framework/widgets/WidgetComponentTypes.hpp"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace bench {

// Every address is one cached sprite, given at once.
class CachedSprites : public SpritesManager {
public:
    bool GetAsset(const std::string&, ReceiverRef<AssetContainer<engine::Sprite>> receiver) override {
        if (auto* r = receiver.Get()) {
            r->SetAsset(sprite, "");
        }
        return true;
    }
    std::shared_ptr<engine::Sprite> sprite =
        engine::Sprite::FromTexture(std::make_shared<engine::Texture>(64, 64, "cached"));
};

// Templates of the popup bundle by the name after "#", at once, as a loaded bundle gives them.
class LoadedPrefabs : public PrefabsManager {
public:
    bool GetAsset(const std::string& url, ReceiverRef<AssetContainer<engine::Template>> receiver) override {
        const auto name = url.substr(url.find('#') + 1);
        if (auto* r = receiver.Get()) {
            r->SetAsset(library->HasTemplate(name) ? library->LoadTemplate(name) : nullptr, url);
        }
        return true;
    }
    std::shared_ptr<engine::TemplateLibrary> library;
};

class PopupBenchScene {
public:
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    std::shared_ptr<engine::TemplateLibrary> library = std::make_shared<engine::TemplateLibrary>("popup");
    engine::SceneObject* popups = nullptr;

    // registerTypes adds the benchmark's own components before the templates are read.
    template <class RegisterTypes>
    PopupBenchScene(const std::string& sceneName, RegisterTypes&& registerTypes) {
        engine::Log::SetConsoleLevel(engine::LogLevel::ERROR);
        engine::Time::SetClock(clock);
        engine::Screen::SetSize(1280, 720);
        engine::Graphics::SetRenderer(std::make_unique<engine::OffscreenRenderer>(1280, 720));
        engine::ui::UiComponentTypes::Register();
        TextComponentTypes::Register();
        WidgetComponentTypes::Register();
        SpriteComponentTypes::Register();
        registerTypes();
        const auto folder = std::filesystem::path(CLIENT_SOURCE_DIR) / "assets" / "popup" / "templates";
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            std::ifstream file(entry.path());
            std::stringstream text;
            text << file.rdbuf();
            library->AddTemplate(entry.path().stem().string(), text.str());
        }
        engine::SceneManager::RegisterScene(sceneName, [this](engine::Scene&) {
            auto* canvas = engine::SceneObject::Create("Canvas");
            canvas->AddComponent<engine::ui::Canvas>();
            popups = engine::SceneObject::Create("Popups", canvas);
        });
        engine::SceneManager::LoadScene(sceneName);
        auto* managers = engine::SceneObject::Create("Managers");
        managers->AddComponent<QueueCoroutineManager>();
        managers->AddComponent<CachedSprites>();
        managers->AddComponent<LoadedPrefabs>()->library = library;
        managers->AddComponent<PopupManager>();
        Frame();
    }
    ~PopupBenchScene() {
        engine::Runtime::Shutdown();
        engine::Graphics::SetRenderer(nullptr);
        engine::Time::SetClock(nullptr);
    }
    PopupBenchScene(const PopupBenchScene&) = delete;
    PopupBenchScene& operator=(const PopupBenchScene&) = delete;

    void Frame() {
        clock->Advance(1.0 / 60);
        engine::Runtime::RunFrame();
    }
    // The popup on show as a T, or nullptr.
    template <class T>
    static T* OnShow() {
        auto* host = PopupParent::Current();
        return host ? dynamic_cast<T*>(host->script.Get()) : nullptr;
    }
    void Close() {
        PopupManager::Instance->DestroyPopup();
        Frame();
        Frame();
    }
};

}  // namespace bench
