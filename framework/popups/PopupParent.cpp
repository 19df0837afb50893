/*
 * Hosts the popup on show in a scene and starts the overlay that covers a scene switch.
 * PopupManager hands over views and addresses; when a template fails to load or has no popup
 * script, the host drops the view and asks the manager for the next one. Overlays are also kept in
 * a list outside the host, because they outlive the scene that started them and are finished by
 * the next SCENE_LOADED.
 */
#include "framework/popups/PopupParent.hpp"

#include "core/bus/Messenger.hpp"
#include "core/startup/SceneExtension.hpp"
#include "core/state/StatActionStatic.hpp"
#include "engine/log/Log.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/TemplateLoader.hpp"
#include "framework/popups/PopupEvent.hpp"
#include "framework/popups/PopupManager.hpp"

#include <boost/json/array.hpp>

#include <vector>

namespace {

// Overlays started by any host; the next SCENE_LOADED finishes them, even when their host is gone.
std::vector<engine::Ref<SceneAnimationContollerScript>>& RunningOverlays() {
    static std::vector<engine::Ref<SceneAnimationContollerScript>> overlays;
    return overlays;
}

void FinishSceneAnination() {
    // The list is taken out before the loop, so an overlay added while FinishAnim runs goes into a
    // fresh list and does not disturb the iteration.
    auto overlays = std::move(RunningOverlays());
    RunningOverlays().clear();
    for (const auto& overlay : overlays) {
        if (auto* controller = overlay.Get()) {
            controller->FinishAnim();
        }
    }
}

void ListenForSceneLoaded() {
    // A static local is initialised once, so however many hosts wake up, the listener is added a
    // single time.
    static const bool registered = [] {
        Messenger<>::AddListener(POPUP_EVENT::SCENE_LOADED, Callback<void()>(&FinishSceneAnination), nullptr);
        return true;
    }();
    (void)registered;
}

}  // namespace

PopupParent* PopupParent::Instance() {
    if (PopupParent* live = instance.Get()) {
        return live;
    }
    return SceneExtension::CreateHost<PopupParent>();
}

PopupParent::~PopupParent() {
    // Awake of a newer host may already have taken over the reference, which must then stay.
    if (instance.Get() == this) {
        instance.Reset();
    }
}

void PopupParent::Awake() {
    instance = this;
    connectionLostParent = gameObject()->AddComponent<ConnectionLostParent>();
    showConnectionLostPopup = true;
    ListenForSceneLoaded();
    if (FinishLoadScreenPrefab) {
        // Emptied before instantiating, so the template serves this host only and not the next one
        // too.
        auto prefab = std::move(FinishLoadScreenPrefab);
        FinishLoadScreenPrefab = nullptr;
        engine::TemplateLoader::Instantiate(*prefab, gameObject());
    }
    background = gameObject()->GetComponent<engine::ui::Image>();
}

void PopupParent::OnDestroy() {
    if (instance.Get() == this) {
        instance.Reset();
    }
}

void PopupParent::DestroyPopup() {
    // Sent while View is still set, since the statistic needs its type; closing a BUILDING popup
    // is not reported.
    if (View && View->type != POPUP_TYPE::BUILDING) {
        StatActionStatic::Send(STAT_ACTION_WITH_PARAMS::POPUP_CLOSED,
                               boost::json::array{static_cast<int>(View->type)});
    }
    DestroyPrefab();
    View = nullptr;
}

void PopupParent::OnBackButton() {
    if (AbstractPopup* popup = script.Get()) {
        popup->OnBackButton();
    }
}

engine::Task PopupParent::ShowSceneAnimation(std::shared_ptr<engine::Template> prefab) {
    if (sceneAnimationController || !prefab) {
        co_return;
    }
    // not under the host: the overlay must outlive this scene
    engine::SceneObject* overlay = engine::TemplateLoader::Instantiate(*prefab, nullptr);
    if (overlay == nullptr) {
        co_return;
    }
    auto* controller = overlay->GetComponent<SceneAnimationContollerScript>();
    if (controller == nullptr) {
        controller = overlay->GetComponentInChildren<SceneAnimationContollerScript>(true);
    }
    if (controller == nullptr) {
        engine::Log::Error("Scene transition template has no SceneAnimationContollerScript: " +
                           prefab->name());
        engine::Object::Destroy(overlay);
        co_return;
    }
    sceneAnimationController = controller;
    RunningOverlays().emplace_back(controller);
    // The overlay can finish after this host is gone, so the callback holds a Ref and checks it.
    // It is added before StartAnim so that an early finish is not missed.
    engine::Ref<PopupParent> self(this);
    controller->OnFinish.push_back([self] {
        if (auto* host = self.Get()) {
            host->sceneAnimationController.Reset();
        }
    });
    controller->StartAnim();
    co_await controller->ShortAnim();
}

void PopupParent::SetBackground(bool active) {
    if (auto* image = background.Get()) {
        image->SetEnabled(active);
    }
}

void PopupParent::SetAsset(std::shared_ptr<engine::Template> prefab, const std::string& url) {
    // Tested here because prefab is moved away on the next line.
    const bool failed = !prefab;
    AbstractPopupParent::SetAsset(std::move(prefab), url);
    // A late failure for an address the host no longer wants must not drop the current view.
    if (failed && url == prefabUrl && !isLoaded()) {
        OnTemplateFailed(url);
    }
}

void PopupParent::SetPrefabFromUrl(engine::SceneObject* instance, const std::string& url) {
    const bool current = url == prefabUrl;
    AbstractPopupParent::SetPrefabFromUrl(instance, url);
    if (!current) {
        return;
    }
    // not built at all, or built without a popup script
    const bool noScript = instance != nullptr && obj.Get() == instance && !script;
    if (instance == nullptr || noScript) {
        OnTemplateFailed(url);
    }
}

void PopupParent::OnTemplateFailed(const std::string& url) {
    engine::Log::Error("Popup template did not load, view dropped: " + url);
    // The host is emptied before the queue is asked; a View left behind would hold back waiting
    // views of lower priority.
    DestroyPrefab();
    View = nullptr;
    if (PopupManager::Instance != nullptr && PopupManager::Instance->isActiveAndEnabled()) {
        PopupManager::Instance->CheckShowNextPopup();
    }
}

ENGINE_REGISTER_COMPONENT(PopupParent);
