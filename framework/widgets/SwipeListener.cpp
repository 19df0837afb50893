/*
 * Turns a pointer-down and pointer-up pair into a swipe direction and notifies whoever asked for
 * it. OnPointerDown stores the start position, and OnPointerUp passes the difference to Classify,
 * which answers ERROR when nothing counts as a swipe. A recognised direction is kept in
 * swipeDirection, then broadcast if enabled, and last its actions run. Switches and thresholds are
 * read at pointer up, so changes apply to the swipe in progress.
 */
#include "framework/widgets/SwipeListener.hpp"

#include "core/bus/Messenger.hpp"
#include "engine/log/Log.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/FieldList.hpp"

#include <cmath>
#include <exception>

void SwipeListener::DescribeFields(engine::FieldList<SwipeListener>& f) {
    f.Field("broadcastEvents", &SwipeListener::broadcastEvents);
    f.Field("listenUp", &SwipeListener::listenUp).Field("listenDown", &SwipeListener::listenDown);
    f.Field("listenLeft", &SwipeListener::listenLeft).Field("listenRight", &SwipeListener::listenRight);
    f.Field("thresholdUp", &SwipeListener::thresholdUp).Field("thresholdDown", &SwipeListener::thresholdDown);
    f.Field("thresholdLeft", &SwipeListener::thresholdLeft)
        .Field("thresholdRight", &SwipeListener::thresholdRight);
    f.Field("upEventSuffix", &SwipeListener::upEventSuffix)
        .Field("downEventSuffix", &SwipeListener::downEventSuffix);
    f.Field("leftEventSuffix", &SwipeListener::leftEventSuffix);
    f.Field("rightEventSuffix", &SwipeListener::rightEventSuffix);
}

void SwipeListener::SetOnSwipeAction(SWIPE_DIRECTION direction, std::function<void()> action) {
    // Actions add up instead of replacing each other, so one added twice runs twice. An empty one
    // is stored but skipped when the swipe runs.
    swipeActions[direction].push_back(std::move(action));
}

std::string SwipeListener::GetDirectionEventName(SWIPE_DIRECTION direction) const {
    // An object named "Map" with the default suffixes gives "Map_LEFT" for LEFT. Without an object
    // the name is just the suffix.
    const std::string& name = gameObject() ? gameObject()->name() : std::string();
    switch (direction) {
        case SWIPE_DIRECTION::UP:
            return name + upEventSuffix;
        case SWIPE_DIRECTION::DOWN:
            return name + downEventSuffix;
        case SWIPE_DIRECTION::LEFT:
            return name + leftEventSuffix;
        case SWIPE_DIRECTION::RIGHT:
            return name + rightEventSuffix;
        case SWIPE_DIRECTION::ERROR:
            break;
    }
    return {};
}

SwipeListener::SWIPE_DIRECTION SwipeListener::Classify(engine::Vec2 movement) const {
    const float dx = movement.x;
    const float dy = movement.y;
    // A tie between the axes counts as vertical.
    if (std::fabs(dx) > std::fabs(dy)) {
        // Only the longer axis is tried, with no fallback to the other: (50, 45) gives ERROR when
        // listenRight is off, even if listenUp is on. The comparison is strict, so with a
        // threshold of 30 a move of exactly 30 is no swipe and 31 is.
        if (dx > 0) {
            return listenRight && std::fabs(dx) > thresholdRight ? SWIPE_DIRECTION::RIGHT
                                                                 : SWIPE_DIRECTION::ERROR;
        }
        return listenLeft && std::fabs(dx) > thresholdLeft ? SWIPE_DIRECTION::LEFT : SWIPE_DIRECTION::ERROR;
    }
    if (dy > 0) {
        return listenUp && std::fabs(dy) > thresholdUp ? SWIPE_DIRECTION::UP : SWIPE_DIRECTION::ERROR;
    }
    return listenDown && std::fabs(dy) > thresholdDown ? SWIPE_DIRECTION::DOWN : SWIPE_DIRECTION::ERROR;
}

void SwipeListener::OnPointerDown(engine::ui::PointerEventData& data) {
    pointerDownPosition = data.position;
}

void SwipeListener::OnPointerUp(engine::ui::PointerEventData& data) {
    // Reset first, so a release that is no swipe does not leave the previous direction behind.
    swipeDirection = SWIPE_DIRECTION::ERROR;
    const SWIPE_DIRECTION direction = Classify(data.position - pointerDownPosition);
    if (direction == SWIPE_DIRECTION::ERROR) {
        return;
    }
    swipeDirection = direction;
    if (broadcastEvents) {
        Messenger<>::Broadcast(GetDirectionEventName(direction));
    }
    const auto it = swipeActions.find(direction);
    if (it == swipeActions.end()) {
        return;
    }
    // Copied: an action may add another one.
    const auto actions = it->second;
    for (const auto& action : actions) {
        if (!action) {
            continue;
        }
        // The guard sits inside the loop, so after a std::exception from one action the following
        // ones still run.
        try {
            action();
        } catch (const std::exception& e) {
            engine::Log::Error(
                fmt::format("Swipe action on '{}' failed: {}", gameObject()->Path(), e.what()));
        }
    }
}
