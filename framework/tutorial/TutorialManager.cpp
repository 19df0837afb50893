/*
 * Keeps markers in lists by tutorial kind and makes the first manager to awake the shared one.
 * Markers come and go by pointer, under the kind they hold at that moment, and a lookup drops dead
 * references before it hands out plain pointers. The shared pointer is cleared by OnDestroy or the
 * destructor, whichever runs first on that manager.
 */
#include "framework/tutorial/TutorialManager.hpp"

#include "engine/log/Log.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "framework/tutorial/TutorialComponent.hpp"

#include <algorithm>

namespace Tutorial {

TutorialManager::~TutorialManager() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

void TutorialManager::Awake() {
    if (Instance != nullptr) {
        return;
    }
    Instance = this;
    engine::SceneManager::DontDestroyOnLoad(gameObject());
}

void TutorialManager::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

void TutorialManager::AddTutorialComponent(TutorialComponent* component) {
    if (component) {
        tutorialsData[component->tutorialType].emplace_back(component);
    }
}

void TutorialManager::RemoveTutorialComponent(TutorialComponent* component) {
    if (!component) {
        return;
    }
    // The marker must still have the tutorialType it was added under, because only that kind's
    // list is searched. Duplicates in it all go at once.
    auto& list = tutorialsData[component->tutorialType];
    const auto before = list.size();
    std::erase_if(list, [component](const engine::Ref<TutorialComponent>& r) { return r.Get() == component; });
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

}  // namespace Tutorial
