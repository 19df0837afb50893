/*
 * Moves a skeletal figure round a closed loop of way-points. Start copies the way-points into
 * targets, keeps the skeletal data and launches the Walk coroutine; if a piece is absent, no
 * coroutine starts. For each leg Walk has SetArmature choose the look and Rebuild swap it in, then
 * steps the walker until it arrives. currentTargetId carries the progress from leg to leg.
 */
#include "world/world/PathComponent.hpp"

#include "engine/animation/ArmatureFactory.hpp"
#include "engine/log/Log.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

void PathComponent::DescribeFields(engine::FieldList<PathComponent>& f) {
    f.Field("pathTargetsTr", &PathComponent::pathTargetsTr)
        .Field("armatureRT", &PathComponent::armatureRT)
        .Field("armatureComponent", &PathComponent::armatureComponent)
        .Field("speed", &PathComponent::speed);
}

// Negating x makes left positive: (0, 1) gives 0, (-1, 0) gives 90 and (1, 0) gives -90. Straight
// down gives 180 or -180 depending on the sign of the zero x.
float PathComponent::SignedAngleFromUp(engine::Vec2 d) {
    return static_cast<float>(std::atan2(-d.x, d.y) * 180.0 / std::numbers::pi);
}

void PathComponent::Start() {
    if (auto* container = pathTargetsTr.Get()) {
        for (auto* child : container->children()) {
            const auto* rect = engine::ui::RectTransform::Find(child);
            targets.push_back(rect ? rect->anchoredPosition()
                                   : engine::Vec2{child->transform().localPosition.x, child->transform().localPosition.y});
        }
        // The loop runs over a copy, so it does not depend on the container's own list while the
        // children are destroyed.
        for (auto* child : std::vector<engine::SceneObject*>(container->children())) {
            engine::Object::Destroy(child);
        }
    }
    pathTargetsTr.Reset();
    auto* walker = armatureRT.Get();
    auto* source = armatureComponent.Get();
    if (walker == nullptr || source == nullptr || !source->data() || targets.empty()) {
        engine::Log::Warning("PathComponent without a walker, skeletal data or way-points: it stays still");
        return;
    }
    dragonData = source->data();
    dataName = dragonData->name;
    // the walker's pool would keep every armature it ever switched from
    engine::ArmatureFactory::SetMaxPoolSize(0);
    engine::SceneObject* holder = walker->gameObject()->GetChild(0);
    if (holder == nullptr) {
        holder = engine::SceneObject::Create("Armature", walker->gameObject());
    }
    current_ = engine::ArmatureFactory::BuildArmature(dragonData, SIDE, holder, ARMATURE_SCALE, true);
    armatureName = SIDE;
    StartTask(Walk());
}

void PathComponent::Rebuild(const std::string& armature, const std::string& animation) {
    if (auto* old = current_.Get()) {
        engine::ArmatureFactory::ReturnToPool(old);
    }
    current_.Reset();
    auto* walker = armatureRT.Get();
    if (walker == nullptr) {
        return;
    }
    auto* holder = engine::SceneObject::Create("Armature", walker->gameObject());
    engine::ui::RectTransform::Of(holder)->SetAnchoredPosition({0, 0});
    current_ = engine::ArmatureFactory::BuildArmature(dragonData, armature, holder, ARMATURE_SCALE, true);
    armatureName = armature;
    animationName = animation;
    if (auto* built = current_.Get()) {
        built->Play(animation);
    }
}

// The limits are exclusive. A leg of (1, 20) has an angle of about -2.9 and gets the front; (-3,
// 4) has about 36.9 and gets the side. The first two tests cover straight down, where the angle
// flips between 180 and -180.
void PathComponent::SetArmature(float pathAngle) {
    const bool forward = pathAngle > 180.0f - FORWARD_CONE || pathAngle < -(180.0f - FORWARD_CONE) ||
                         (pathAngle > -FORWARD_CONE && pathAngle < FORWARD_CONE);
    Rebuild(forward ? FORWARD : SIDE, forward ? FORWARD_ANIMATION : SIDE_ANIMATION);
}

engine::Vec2 PathComponent::WalkerPosition() const {
    const auto* walker = armatureRT.Get();
    return walker != nullptr ? walker->anchoredPosition() : engine::Vec2{};
}

void PathComponent::SetWalkerScale(float x) {
    if (auto* walker = armatureRT.Get()) {
        walker->gameObject()->transform().localScale = {x, WALKER_SCALE, 1.0f};
    }
}

engine::Task PathComponent::Walk() {
    while (armatureRT) {
        // With a single way-point the starting index 1 is out of range and falls back to 0.
        if (currentTargetId < 0 || currentTargetId >= int(targets.size())) {
            currentTargetId = 0;
        }
        const engine::Vec2 target = targets[size_t(currentTargetId)];
        const engine::Vec2 from = WalkerPosition();
        SetArmature(SignedAngleFromUp({target.x - from.x, target.y - from.y}));
        SetWalkerScale(from.x <= target.x ? WALKER_SCALE : -WALKER_SCALE);
        for (engine::Vec2 at = WalkerPosition();; at = WalkerPosition()) {
            const float dx = target.x - at.x;
            const float dy = target.y - at.y;
            const float distance = std::hypot(dx, dy);
            // The distance test also keeps the division below away from zero. The walker is
            // checked again because it may vanish between frames.
            if (distance <= ARRIVAL_DISTANCE || !armatureRT) {
                break;
            }
            // never past the way-point: a fast walker would swing round it for ever
            const float step = std::min(distance, speed * engine::Time::deltaTime());
            // From (0, 0) towards (30, 40), at speed 10 and a 0.1 s frame, the step is 1 and leads
            // to (0.6, 0.8).
            armatureRT->SetAnchoredPosition({at.x + dx / distance * step, at.y + dy / distance * step});
            co_await engine::NextFrame{};
        }
        currentTargetId = currentTargetId + 1 < int(targets.size()) ? currentTargetId + 1 : 0;
        // The index becomes 1 only after way-point 0 is reached, so a single way-point brings no
        // attack.
        if (currentTargetId == 1) {
            co_await WaitForAttack();
        }
        // If the walker already stands on its target, the inner loop ends without waiting; this
        // wait keeps the outer loop from spinning within one frame.
        co_await engine::NextFrame{};
    }
}

engine::Task PathComponent::WaitForAttack() {
    Rebuild(SIDE, ATTACK_ANIMATION);
    SetWalkerScale(WALKER_SCALE);
    const auto* built = current_.Get();
    const float duration = built != nullptr ? built->GetAnimationDuration(ATTACK_ANIMATION) : 0.0f;
    co_await engine::WaitSeconds{duration > 0.0f ? duration : 0.0};
}
