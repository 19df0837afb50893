#pragma once
// The base of every tutorial script: the tutorial host hands it the server's view and the markers the
// player used.
#include "engine/runtime/Component.hpp"
#include "framework/tutorial/SingleTutorialView.hpp"

#include <memory>

namespace Tutorial {

class TutorialComponent;

class AbstractTutorial : public engine::Component {
public:
    virtual void InitItems(const std::shared_ptr<SingleTutorialView>& view) = 0;
    virtual void OnBackButton() {}
    virtual void OnStepTriggerExecuted(TutorialComponent* component) = 0;
};

}  // namespace Tutorial
