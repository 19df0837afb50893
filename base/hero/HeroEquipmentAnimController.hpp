#pragma once
// The hammer over the talents and equipment tab after an upgrade: success or fail, and a wait that the
// clip's StopWait event ends.
#include "engine/animation/AnimationEventReceiver.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Task.hpp"

#include <string>
#include <string_view>

namespace engine {
class Animator;
template <class T>
class FieldList;
}  // namespace engine

class HeroEquipmentAnimController : public engine::Component, public engine::AnimationEventReceiver {
public:
    engine::Ref<engine::SceneObject> hammerParent;
    bool wait = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void StartSuccessAnim();
    void StartFailAnim();
    void StopAnim();
    // Ends in the frame in which wait is off.
    engine::Task Wait();
    // Animation event.
    void StopWait() { wait = false; }
    void OnAnimationEvent(std::string_view function) override;

    std::string TypeName() const override { return "HeroEquipmentAnimController"; }
    static void DescribeFields(engine::FieldList<HeroEquipmentAnimController>& f);

private:
    void Start(std::string_view result);

    engine::Ref<engine::Animator> animator_;
};
