#pragma once
// One step of a tutorial as the server sends it.
#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace Tutorial {

struct TutorialStepView {
    std::int32_t stepId = 0;
    // Not used by the client.
    std::int32_t checkpointId = 0;
    // The step's description; empty: no description panel.
    std::string stepText;
    // The skip button is shown.
    bool canSkip = false;
    // The scene the step needs; empty: any.
    std::string stepScene;
};
BOOST_DESCRIBE_STRUCT(TutorialStepView, (), (stepId, checkpointId, stepText, canSkip, stepScene))

}  // namespace Tutorial
