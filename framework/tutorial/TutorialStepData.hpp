#pragma once
// What the tutorial template says about one step: where the overlay puts its parts, which trigger ends
// the step, which marker it targets and which popup kinds may show meanwhile.
#include "engine/runtime/Math.hpp"
#include "framework/popups/PopupType.hpp"
#include "framework/tutorial/TutorialEvent.hpp"

#include <cstdint>
#include <vector>

namespace Tutorial {

struct TutorialStepData {
    engine::Vec2 skipPosition;
    engine::Vec2 descriptionPosition;
    engine::Vec2 pointerPosition;
    engine::Vec2 additionalPointerPosition;
    bool animatedPointer = false;
    // A tap anywhere reaches the target; the pointer is hidden.
    bool globalClick = false;
    TUTORIAL_EVENT expectedEvent = TUTORIAL_EVENT::NONE;
    // -1: the marker without id.
    std::int32_t objectId = -1;
    // Empty: every kind.
    std::vector<POPUP_TYPE> expectedPopupType;
};

}  // namespace Tutorial
