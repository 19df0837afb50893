#pragma once
// The data of an animator, as templates give it:
//
//     "controller": {
//       "defaultState": "Hidden",
//       "states": [
//         {"name": "Hidden"},
//         {"name": "Cover", "length": 0.4,
//          "curves": [{"path": "Panel", "property": "CanvasGroup.alpha", "keys": [[0, 0], [0.4, 1]]}],
//          "events": [{"time": 0.4, "function": "StartAnimation"}]}
//       ],
//       "transitions": [
//         {"from": "Hidden", "to": "Cover", "trigger": "Short"},
//         {"from": "*", "to": "Idle", "boolName": "PROCESS", "value": false},
//         {"from": "Cover", "to": "Covered", "exitTime": true}
//       ]
//     }
//
// A transition fires when all it names hold: its trigger is set (and is then consumed), its boolean
// parameter has the value, and, with exitTime, the state has played to its end. "from" "*" is any state.
// Curve properties: "active", "CanvasGroup.alpha", "Image.fillAmount", "Graphic.alpha",
// "RectTransform.x", "RectTransform.y", "scale" (uniform); keys are [time, value] pairs, linear between.
#include <boost/describe/class.hpp>

#include <string>
#include <vector>

namespace engine {

struct AnimationCurve {
    std::string path;  // from the animator's object; empty: the object itself
    std::string property;
    std::vector<std::vector<float>> keys;  // [time, value], by time
};
BOOST_DESCRIBE_STRUCT(AnimationCurve, (), (path, property, keys))

// Calls OnAnimationEvent(function) on every AnimationEventReceiver of the animator's object.
struct AnimationEvent {
    float time = 0.0f;
    std::string function;
};
BOOST_DESCRIBE_STRUCT(AnimationEvent, (), (time, function))

struct AnimatorState {
    std::string name;
    float length = 0.0f;  // seconds
    bool loop = false;
    float speed = 1.0f;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;
};
BOOST_DESCRIBE_STRUCT(AnimatorState, (), (name, length, loop, speed, curves, events))

struct AnimatorTransition {
    std::string from;  // "*": any state
    std::string to;
    std::string trigger;
    std::string boolName;
    bool value = true;
    bool exitTime = false;
};
BOOST_DESCRIBE_STRUCT(AnimatorTransition, (), (from, to, trigger, boolName, value, exitTime))

struct AnimatorController {
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
};
BOOST_DESCRIBE_STRUCT(AnimatorController, (), (defaultState, states, transitions))

}  // namespace engine
