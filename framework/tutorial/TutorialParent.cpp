#include "framework/tutorial/TutorialParent.hpp"

#include "core/startup/SceneExtension.hpp"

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

}  // namespace Tutorial
