#pragma once
// A component that takes the animation events of the animator on its object.
#include <string_view>

namespace engine {

class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    // The event's function name; names a receiver does not know are ignored.
    virtual void OnAnimationEvent(std::string_view function) = 0;
};

}  // namespace engine
