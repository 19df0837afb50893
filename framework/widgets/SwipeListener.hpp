#pragma once
// Tells a swipe across its UI element: from pointer down to pointer up, the longer axis decides the
// direction and the distance must exceed that direction's threshold. A swipe runs the direction's actions
// in the order they were added, after announcing "<object name><suffix>" on the bus when asked to.
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Math.hpp"
#include "engine/ui/EventHandlers.hpp"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
template <class T>
class FieldList;
}

class SwipeListener : public engine::Component,
                      public engine::ui::IPointerDownHandler,
                      public engine::ui::IPointerUpHandler {
public:
    enum class SWIPE_DIRECTION { ERROR = 0, UP = 1, DOWN = 2, LEFT = 3, RIGHT = 4 };

    bool broadcastEvents = false;
    bool listenUp = false;
    bool listenDown = false;
    bool listenLeft = false;
    bool listenRight = false;
    // Screen pixels the movement must exceed.
    float thresholdUp = 30.0f;
    float thresholdDown = 30.0f;
    float thresholdLeft = 30.0f;
    float thresholdRight = 30.0f;
    std::string upEventSuffix = "_UP";
    std::string downEventSuffix = "_DOWN";
    std::string leftEventSuffix = "_LEFT";
    std::string rightEventSuffix = "_RIGHT";

    engine::Vec2 pointerDownPosition;
    SWIPE_DIRECTION swipeDirection = SWIPE_DIRECTION::ERROR;
    std::map<SWIPE_DIRECTION, std::vector<std::function<void()>>> swipeActions;

    void SetOnSwipeAction(SWIPE_DIRECTION direction, std::function<void()> action);
    // The element's object name and the direction's suffix; empty for ERROR.
    std::string GetDirectionEventName(SWIPE_DIRECTION direction) const;
    // The direction of a movement (ERROR: no swipe), by this listener's switches and thresholds.
    SWIPE_DIRECTION Classify(engine::Vec2 movement) const;

    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;

    static void DescribeFields(engine::FieldList<SwipeListener>& f);
};
