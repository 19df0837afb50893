#pragma once
// The process-wide tutorial manager's registry of markers: the controls that tutorials may point at,
// listed per tutorial kind. The first instance becomes Instance and survives scene changes.
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "framework/tutorial/TutorType.hpp"

#include <map>
#include <vector>

namespace Tutorial {

class TutorialComponent;

class TutorialManager : public engine::Component {
public:
    static inline TutorialManager* Instance = nullptr;

    // Logs markers removed that were never registered.
    bool debug = false;

    ~TutorialManager() override;
    void Awake() override;
    void OnDestroy() override;

    void AddTutorialComponent(TutorialComponent* component);
    void RemoveTutorialComponent(TutorialComponent* component);
    // A new list of the live markers of a kind (destroyed ones leave the registry first).
    std::vector<TutorialComponent*> GetTutorialData(TUTOR_TYPE type);
    // Whether a tutorial is being shown: the tutorial engine sets it; markers act only while it holds.
    bool IsTutorialProcessed() const { return tutorialProcessed; }
    void SetTutorialProcessed(bool processed) { tutorialProcessed = processed; }

private:
    std::map<TUTOR_TYPE, std::vector<engine::Ref<TutorialComponent>>> tutorialsData;
    bool tutorialProcessed = false;
};

}  // namespace Tutorial
