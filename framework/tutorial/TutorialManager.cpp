#include "framework/tutorial/TutorialManager.hpp"

#include "core/bus/Messenger.hpp"
#include "core/net/ConnectionEvent.hpp"
#include "engine/log/Log.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "engine/templates/FieldList.hpp"
#include "framework/popups/PopupManager.hpp"
#include "framework/popups/PopupParent.hpp"
#include "framework/tutorial/TutorialComponent.hpp"
#include "framework/tutorial/TutorialParent.hpp"

#include <algorithm>

namespace Tutorial {

TutorialManager::~TutorialManager() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

void TutorialManager::Awake() {
    if (Instance != nullptr && Instance != this) {
        inert_ = true;
        return;
    }
    Instance = this;
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    Messenger<std::shared_ptr<SingleTutorialView>>::AddListener(
        TUTORIAL_EVENT::SHOW_TUTORIAL,
        [this](std::shared_ptr<SingleTutorialView> view) { ShowTutorial(view); }, gameObject());
    Messenger<>::AddListener(
        CONNECTION_EVENT::CONNECTION_CLOSED, [this] { OnConnectionClosed(); }, gameObject());
    Messenger<TutorialComponent*>::AddListener(
        TUTORIAL_EVENT::TUTORIAL_STEP, [this](TutorialComponent* c) { OnStepTriggerExecuted(c); },
        gameObject());
}

void TutorialManager::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

void TutorialManager::ShowTutorial(const std::shared_ptr<SingleTutorialView>& initView) {
    if (!tutorailEnabled) {
        return;
    }
    if (!initView) {
        engine::Log::Error("SHOW_TUTORIAL without a tutorial: ignored");
        return;
    }
    if (!initView->steps) {
        engine::Log::Error(fmt::format("SHOW_TUTORIAL of {} without a step list: ignored",
                                       static_cast<int>(initView->tutorType)));
        return;
    }
    TutorialParent* host = TutorialParent::Instance();
    if (host == nullptr) {
        engine::Log::Error("No tutorial host to show " + initView->tutorialUrl);
        return;
    }
    currentView = initView;
    tutorialProcessed = true;
    host->SetView(initView);
    host->SetUrl(initView->tutorialUrl);
    // a refused address leaves the host empty: nothing runs, so nothing may hold the popup queue
    if (TutorialParent::Current() == host && host->IsHostEmpty()) {
        engine::Log::Error("Tutorial template address refused: " + initView->tutorialUrl);
        DestroyTutorial(initView->tutorType);
    }
}

void TutorialManager::DestroyTutorial(TUTOR_TYPE type) {
    tutorialsData.erase(type);
    if (TutorialParent* host = TutorialParent::Current()) {
        host->DestroyTutorial();
    }
    tutorialProcessed = false;
    currentView = nullptr;
}

void TutorialManager::OnStepTriggerExecuted(TutorialComponent* component) {
    if (component == nullptr) {
        return;
    }
    if (TutorialParent* host = TutorialParent::Current()) {
        if (AbstractTutorial* tutorial = host->script.Get()) {
            tutorial->OnStepTriggerExecuted(component);
        }
    }
    if (debug) {
        engine::Log::Error(fmt::format("Send step triggered: {} : {}", static_cast<int>(component->eventType),
                                       component->stepId));
    }
}

void TutorialManager::OnConnectionClosed() {
    if (currentView) {
        DestroyTutorial(currentView->tutorType);
    }
}

void TutorialManager::AddTutorialComponent(TutorialComponent* component) {
    if (!component) {
        return;
    }
    auto& list = tutorialsData[component->tutorialType];
    const bool known =
        std::any_of(list.begin(), list.end(), [component](const auto& r) { return r.Get() == component; });
    if (!known) {
        list.emplace_back(component);
    }
}

void TutorialManager::RemoveTutorialComponent(TutorialComponent* component) {
    if (!component) {
        return;
    }
    auto& list = tutorialsData[component->tutorialType];
    const auto before = list.size();
    std::erase_if(list,
                  [component](const engine::Ref<TutorialComponent>& r) { return r.Get() == component; });
    if (list.size() == before && debug) {
        engine::Log::Error(fmt::format("False trying to remove: {} : {}", component->gameObject()->name(),
                                       static_cast<int>(component->eventType)));
    }
}

std::vector<TutorialComponent*> TutorialManager::GetTutorialData(TUTOR_TYPE type) {
    std::vector<TutorialComponent*> out;
    const auto it = tutorialsData.find(type);
    if (it == tutorialsData.end()) {
        return out;
    }
    std::erase_if(it->second, [](const engine::Ref<TutorialComponent>& r) { return !r; });
    for (const auto& r : it->second) {
        out.push_back(r.Get());
    }
    return out;
}

void TutorialManager::SetExpectedEvent(TUTORIAL_EVENT, const std::vector<POPUP_TYPE>& popupType) {
    expectedPopupType = popupType;
    PopupParent* host = PopupParent::Current();
    // WAIT_CONNECTION passes the gate, so a step does not close it either
    if (host == nullptr || !host->isLoaded() || !host->View || IsWaitingForPopup(host->View->type) ||
        host->View->type == POPUP_TYPE::WAIT_CONNECTION) {
        return;
    }
    if (PopupManager::Instance != nullptr) {
        PopupManager::Instance->DestroyPopup();
    }
}

bool TutorialManager::IsWaitingForPopup(POPUP_TYPE type) const {
    return expectedPopupType.empty() ||
           std::find(expectedPopupType.begin(), expectedPopupType.end(), type) != expectedPopupType.end();
}

bool TutorialManager::IsTutorialProcessed() {
    if (!tutorialProcessed) {
        return false;
    }
    const TutorialParent* host = TutorialParent::Current();
    if (host != nullptr && !host->IsHostEmpty()) {
        return true;
    }
    tutorialProcessed = false;
    return false;
}

bool TutorialManager::CanShowPopup(const PopupView& view) {
    TutorialManager* manager = Instance;
    return manager == nullptr || !manager->IsTutorialProcessed() || manager->IsWaitingForPopup(view.type) ||
           view.type == POPUP_TYPE::WAIT_CONNECTION;
}

void TutorialManager::DescribeFields(engine::FieldList<TutorialManager>& f) {
    f.Field("tutorailEnabled", &TutorialManager::tutorailEnabled).Field("debug", &TutorialManager::debug);
}

}  // namespace Tutorial
