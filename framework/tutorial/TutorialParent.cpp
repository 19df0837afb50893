#include "framework/tutorial/TutorialParent.hpp"

#include "core/startup/SceneExtension.hpp"
#include "engine/log/Log.hpp"
#include "framework/tutorial/TutorialManager.hpp"

namespace Tutorial {

TutorialParent* TutorialParent::Instance() {
    if (TutorialParent* live = instance.Get()) {
        return live;
    }
    return SceneExtension::CreateHost<TutorialParent>();
}

TutorialParent::~TutorialParent() {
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
    const bool failed = !prefab;
    AbstractTutorialParent::SetAsset(std::move(prefab), url);
    if (failed && url == prefabUrl && !isLoaded()) {
        OnTemplateFailed(url);
    }
}

void TutorialParent::SetPrefabFromUrl(engine::SceneObject* instance, const std::string& url) {
    const bool current = url == prefabUrl;
    AbstractTutorialParent::SetPrefabFromUrl(instance, url);
    if (current && (instance == nullptr || (obj.Get() == instance && !script))) {
        OnTemplateFailed(url);
    }
}

void TutorialParent::OnTemplateFailed(const std::string& url) {
    engine::Log::Error("Tutorial template did not load, tutorial closed: " + url);
    auto view = View;
    DestroyTutorial();
    if (auto* manager = TutorialManager::Instance; manager != nullptr && view && manager->currentView == view) {
        manager->DestroyTutorial(view->tutorType);
    }
}

}  // namespace Tutorial
