#pragma once
// The process-wide tutorial engine's owner: receives the server's tutorial and shows it in the scene's
// tutorial host, keeps the registry of markers (the controls that tutorials may point at, per kind), holds
// the popup kinds the current step allows and answers the popup queue's gate. The first instance becomes
// Instance and survives scene changes; later ones stay inert.
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "framework/popups/PopupType.hpp"
#include "framework/popups/PopupView.hpp"
#include "framework/tutorial/SingleTutorialView.hpp"
#include "framework/tutorial/TutorType.hpp"
#include "framework/tutorial/TutorialEvent.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
template <class T>
class FieldList;
}

namespace Tutorial {

class TutorialComponent;

class TutorialManager : public engine::Component {
public:
    static inline TutorialManager* Instance = nullptr;

    // Until a step sets its own list only WAIT_CONNECTION passes a running tutorial's gate.
    std::vector<POPUP_TYPE> expectedPopupType{POPUP_TYPE::UNKNOWN};
    // Tutorials are shown only when set.
    bool tutorailEnabled = true;
    // Extra error-level logs.
    bool debug = false;
    std::shared_ptr<SingleTutorialView> currentView;

    ~TutorialManager() override;
    void Awake() override;
    void OnDestroy() override;

    // Listener of SHOW_TUTORIAL: loads the tutorial's template in the scene's host.
    void ShowTutorial(const std::shared_ptr<SingleTutorialView>& initView);
    // Ends the tutorial: its kind's markers are forgotten and its template destroyed.
    void DestroyTutorial(TUTOR_TYPE type);

    void AddTutorialComponent(TutorialComponent* component);
    void RemoveTutorialComponent(TutorialComponent* component);
    // A new list of the live markers of a kind (destroyed ones leave the registry first).
    std::vector<TutorialComponent*> GetTutorialData(TUTOR_TYPE type);

    // The popup kinds allowed from now on; a popup on show of another kind is closed.
    void SetExpectedEvent(TUTORIAL_EVENT newEvent, const std::vector<POPUP_TYPE>& popupType);
    bool IsWaitingForPopup(POPUP_TYPE type) const;
    // A tutorial was received and its host still holds it; an emptied host returns the manager to idle.
    bool IsTutorialProcessed();
    // A running tutorial's script was adopted by a new scene's host.
    void SetTutorialProcessed(bool processed) { tutorialProcessed = processed; }

    // The popup queue's gate: no manager, no tutorial, an allowed kind, or WAIT_CONNECTION.
    static bool CanShowPopup(const PopupView& view);

    std::string TypeName() const override { return "Tutorial::TutorialManager"; }
    static void DescribeFields(engine::FieldList<TutorialManager>& f);

private:
    void OnStepTriggerExecuted(TutorialComponent* component);
    void OnConnectionClosed();

    std::map<TUTOR_TYPE, std::vector<engine::Ref<TutorialComponent>>> tutorialsData;
    bool tutorialProcessed = false;
    bool inert_ = false;
};

}  // namespace Tutorial
