#pragma once
// A headless 1280 x 720 scene for timing popup windows on their real templates: the offscreen renderer, a
// manual clock, the real popup queue, the popup bundle's templates served at once (as a loaded bundle
// serves them) and one 64 x 64 sprite for every picture address. Registers the UI, text, widget and sprite
// component types; a benchmark registers its feature's own before making the scene.
//
//     PopupBenchScene scene;
//     scene.Show(view);                        // through POPUP_EVENT ADD_POPUP_TO_QUEUE
//     auto* window = scene.OnShow<Hero::HeroesListPopupScript>();
#include "bench/HeadlessBench.hpp"
#include "core/bus/Messenger.hpp"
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
#include "framework/popups/PopupEvent.hpp"
#include "framework/popups/PopupManager.hpp"
#include "framework/popups/PopupParent.hpp"
#include "framework/scheduling/QueueCoroutineManager.hpp"
#include "framework/sprites/SpriteComponentTypes.hpp"
#include "framework/text/TextComponentTypes.hpp"
#include "framework/widgets/WidgetComponentTypes.hpp"
#include "tests/PopupBundleSource.hpp"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace benchscene {

// Every address is one cached sprite, given at once.
class CachedSprites : public SpritesManager {
public:
    bool GetAsset(const std::string& url, ReceiverRef<AssetContainer<engine::Sprite>> receiver) override {
        if (auto* r = receiver.Get()) {
            r->SetAsset(sprite, url);
        }
        return true;
    }
    std::shared_ptr<engine::Sprite> sprite =
        engine::Sprite::FromTexture(std::make_shared<engine::Texture>(64, 64, "picture"));
};

// Templates of the popup bundle by the name after "#", parsed once and given at once.
class LoadedPrefabs : public PrefabsManager {
public:
    std::shared_ptr<engine::TemplateLibrary> library;
    bool GetAsset(const std::string& url, ReceiverRef<AssetContainer<engine::Template>> receiver) override {
        const auto hash = url.find('#');
        const std::string name = hash == std::string::npos ? url : url.substr(hash + 1);
        auto& cached = cache_[name];
        if (!cached && library->HasTemplate(name)) {
            cached = library->LoadTemplate(name);
        }
        if (auto* r = receiver.Get()) {
            r->SetAsset(cached, url);
        }
        return true;
    }

private:
    std::map<std::string, std::shared_ptr<engine::Template>> cache_;
};

class PopupBenchScene : public bench::HeadlessBench {
public:
    std::shared_ptr<engine::TemplateLibrary> library = std::make_shared<engine::TemplateLibrary>("popup");
    engine::SceneObject* popups = nullptr;

    PopupBenchScene() {
        engine::ui::UiComponentTypes::Register();
        TextComponentTypes::Register();
        WidgetComponentTypes::Register();
        SpriteComponentTypes::Register();
        popupsource::AddPopupBundle(*library);
        engine::SceneManager::RegisterScene("PopupBench", [this](engine::Scene&) {
            auto* canvas = engine::SceneObject::Create("Canvas");
            canvas->AddComponent<engine::ui::Canvas>();  // what is drawn
            popups = engine::SceneObject::Create("Popups", canvas);
        });
        engine::SceneManager::LoadScene("PopupBench");
        auto* managers = engine::SceneObject::Create("Managers");
        managers->AddComponent<QueueCoroutineManager>();
        managers->AddComponent<CachedSprites>();
        managers->AddComponent<LoadedPrefabs>()->library = library;
        managers->AddComponent<PopupManager>();
        Frame();
    }
    // the scene's objects go before the templates they came from
    ~PopupBenchScene() { engine::Runtime::Shutdown(); }

    template <class Script>
    static Script* OnShow() {
        auto* host = PopupParent::Current();
        return host ? dynamic_cast<Script*>(host->script.Get()) : nullptr;
    }
    // Frames until a window of Script is on show, then the frame that surely draws it (the host may take
    // its template after a frame's drawing); the frames run.
    template <class Script>
    int FramesUntilShown(int atMost = 10) {
        int frames = 0;
        do {
            Frame();
            ++frames;
        } while (OnShow<Script>() == nullptr && frames < atMost);
        Frame();
        return frames + 1;
    }
    // Queues the view as the server's reply would, and runs frames until its window draws.
    template <class Script>
    int Show(const std::shared_ptr<PopupView>& view) {
        Messenger<std::shared_ptr<PopupView>>::Broadcast(POPUP_EVENT::ADD_POPUP_TO_QUEUE, view);
        return FramesUntilShown<Script>();
    }
    void Close() {
        PopupManager::Instance->DestroyPopup();
        Frame();
        Frame();
    }
};

}  // namespace benchscene
