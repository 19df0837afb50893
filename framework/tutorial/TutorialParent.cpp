/*
 * Makes the tutorial host on first use and closes a tutorial whose template cannot run. Instance()
 * returns the live host or builds one on its own canvas, and Awake records whichever host woke
 * last. The two load callbacks let the base class act first and then test the outcome, but only
 * for the address now wanted, so a late failure of a replaced template closes nothing.
 */
#include "framework/tutorial/TutorialParent.hpp"

#include "core/startup/SceneExtension.hpp"
#include "engine/log/Log.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "framework/camera/MainCameraScript.hpp"
#include "framework/tutorial/TutorialManager.hpp"

namespace Tutorial {

TutorialParent* TutorialParent::Instance() {
    if (TutorialParent* live = instance.Get()) {
        return live;
    }
    if (engine::SceneManager::GetActiveScene() == nullptr) {
        return SceneExtension::CreateHost<TutorialParent>();
    }
    // A screen canvas of its own above every other, so the overlay covers map canvases and the menus that
    // sort above them; first among the roots, so the popup host still goes where it always does.
    auto* root = engine::SceneObject::Create("TutorialCanvas");
    root->SetAsFirstSibling();
    auto* canvas = root->AddComponent<engine::ui::Canvas>();
    canvas->SetRenderMode(engine::ui::Canvas::RenderMode::SCREEN_SPACE_OVERLAY);
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(SORTING_ORDER);
    auto* scaler = root->AddComponent<engine::ui::CanvasScaler>();
    // The overlay takes over the scaling of the main UI canvas, so that both lay out in the same
    // units. Without a camera or its scaler, the new scaler keeps its defaults.
    const MainCameraScript* camera = MainCameraScript::Instance;
    if (const engine::ui::CanvasScaler* ui = camera ? camera->UICanvasScaler.Get() : nullptr) {
        scaler->SetUiScaleMode(ui->uiScaleMode());
        scaler->SetReferenceResolution(ui->referenceResolution());
        scaler->SetScreenMatchMode(ui->screenMatchMode());
        scaler->SetMatchWidthOrHeight(ui->matchWidthOrHeight());
    }
    auto* host = root->AddComponent<TutorialParent>();
    host->cnvs = canvas;
    return host;
}

TutorialParent::~TutorialParent() {
    // The check keeps an old host that dies late from clearing the reference to a newer one.
    if (instance.Get() == this) {
        instance.Reset();
    }
}

void TutorialParent::Awake() {
    instance = this;
}

void TutorialParent::OnDestroy() {
    if (instance.Get() == this) {
        instance.Reset();
    }
}

void TutorialParent::OnBackButton() {
    if (AbstractTutorial* tutorial = script.Get()) {
        tutorial->OnBackButton();
    }
}

void TutorialParent::DestroyTutorial() {
    DestroyPrefab();
    View = nullptr;
}

void TutorialParent::SetAsset(std::shared_ptr<engine::Template> prefab, const std::string& url) {
    // Read before the move below, which leaves prefab empty either way.
    const bool failed = !prefab;
    AbstractTutorialParent::SetAsset(std::move(prefab), url);
    if (failed && url == prefabUrl && !isLoaded()) {
        OnTemplateFailed(url);
    }
}

void TutorialParent::SetPrefabFromUrl(engine::SceneObject* instance, const std::string& url) {
    const bool current = url == prefabUrl;
    AbstractTutorialParent::SetPrefabFromUrl(instance, url);
    // Two outcomes count as failure: no instance at all, or an instance that the slot accepted but
    // in which no tutorial script was found.
    if (current && (instance == nullptr || (obj.Get() == instance && !script))) {
        OnTemplateFailed(url);
    }
}

void TutorialParent::OnTemplateFailed(const std::string& url) {
    engine::Log::Error("Tutorial template did not load, tutorial closed: " + url);
    // This copy keeps the view alive and comparable, since DestroyTutorial sets View to null.
    auto view = View;
    DestroyTutorial();
    if (auto* manager = TutorialManager::Instance;
        manager != nullptr && view && manager->currentView == view) {
        manager->DestroyTutorial(view->tutorType);
    }
}

}  // namespace Tutorial
