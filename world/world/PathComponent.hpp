#pragma once
// A skeletal walker that loops along way-points: each leg picks the front or the side armature by the
// direction of the leg and mirrors the walker to face it; on reaching the first way-point it plays its attack
// once before the next loop. The way-points are the anchored positions of pathTargetsTr's children, read
// (and removed) when it starts.
#include "engine/animation/Armature.hpp"
#include "engine/animation/SkeletonData.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Math.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Task.hpp"

#include <memory>
#include <string>
#include <vector>

namespace engine {
template <class T>
class FieldList;
namespace ui {
class RectTransform;
}
}  // namespace engine

class PathComponent : public engine::Component {
public:
    static constexpr float ARMATURE_SCALE = 0.01f;
    static constexpr float WALKER_SCALE = 0.15f;
    static constexpr float ARRIVAL_DISTANCE = 0.2f;
    // Within this many degrees of straight up or down the walker shows its front.
    static constexpr float FORWARD_CONE = 5.0f;
    static constexpr const char* SIDE = "side";
    static constexpr const char* FORWARD = "forward";
    static constexpr const char* FORWARD_ANIMATION = "animtion0";
    static constexpr const char* SIDE_ANIMATION = "walk_animation_diagonal";
    static constexpr const char* ATTACK_ANIMATION = "attack_animation";

    engine::Ref<engine::SceneObject> pathTargetsTr;
    engine::Ref<engine::ui::RectTransform> armatureRT;
    // The walker's skeletal data; the armature built from it afterwards.
    engine::Ref<engine::Armature> armatureComponent;
    float speed = 10.0f;
    std::vector<engine::Vec2> targets;
    int currentTargetId = 1;
    std::shared_ptr<engine::SkeletonData> dragonData;
    std::string armatureName;
    std::string animationName;
    std::string dataName;

    // Front armature for a leg within the cone of straight up or down, side armature otherwise.
    void SetArmature(float pathAngle);
    // The signed angle in degrees from straight up to direction (counter-clockwise positive).
    static float SignedAngleFromUp(engine::Vec2 direction);

    void Start() override;

    std::string TypeName() const override { return "PathComponent"; }
    static void DescribeFields(engine::FieldList<PathComponent>& f);

private:
    engine::Task Walk();
    engine::Task WaitForAttack();
    // The old armature goes back to the runtime's pool; the new one is built in a fresh holder at (0, 0).
    void Rebuild(const std::string& armature, const std::string& animation);
    engine::Vec2 WalkerPosition() const;
    void SetWalkerScale(float x);

    engine::Ref<engine::Armature> current_;
};
