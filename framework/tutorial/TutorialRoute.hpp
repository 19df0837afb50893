#pragma once
// Where BufferExtension::AddTutorial publishes: the tutorial engine's SHOW_TUTORIAL, as
// std::shared_ptr<SingleTutorialView>.
#include "framework/tutorial/SingleTutorialView.hpp"
#include "framework/tutorial/TutorialEvent.hpp"

namespace Tutorial {

struct TutorialRoute {
    using Base = SingleTutorialView;
    static constexpr TUTORIAL_EVENT event = TUTORIAL_EVENT::SHOW_TUTORIAL;
};

}  // namespace Tutorial
