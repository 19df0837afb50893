#pragma once
// The payload of SHOW_TUTORIAL: which tutorial, its template's address, its steps and where to start.
// Steps are addressed by their index in `steps`, never by their stepId.
#include "framework/tutorial/TutorType.hpp"
#include "framework/tutorial/TutorialStepView.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Tutorial {

struct SingleTutorialView {
    virtual ~SingleTutorialView() = default;

    TUTOR_TYPE tutorType = TUTOR_TYPE::UNKNOWN;
    std::string tutorialUrl;
    // None when the server left the list out.
    std::optional<std::vector<TutorialStepView>> steps;
    std::int32_t startFromStepId = 0;

    // The number of steps (0 without a list).
    int StepCount() const { return steps ? static_cast<int>(steps->size()) : 0; }
};
BOOST_DESCRIBE_STRUCT(SingleTutorialView, (), (tutorType, tutorialUrl, steps, startFromStepId))

}  // namespace Tutorial
