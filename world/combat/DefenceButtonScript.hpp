#pragma once
// The defence alarm: a button with crossed swords and sparks that lights up while an enemy march or scout is
// on its way to the player and goes dark once each has ended: in its battle, by a scout's time running out,
// or by a fresh march list that no longer has it. It follows a UI anchor while drawing with the map.
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Task.hpp"
#include "world/world/BattleAnimationView.hpp"
#include "world/world/MovingArmyAnimationView.hpp"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class SingleActionButton;

namespace engine {
class Armature;
class ParticleSystem;
template <class T>
class FieldList;
}  // namespace engine

class DefenceButtonScript : public engine::Component {
public:
    static constexpr std::string_view UPRISE_ANIMATION = "sword_uprise_1";
    static constexpr std::string_view MOTION_ANIMATION = "sword_motion";
    static constexpr double UPRISE_DELAY_SECONDS = 0.5;

    engine::Ref<SingleActionButton> button;
    engine::Ref<engine::Armature> swordsAnimation;
    engine::Ref<engine::ParticleSystem> particle;
    engine::Ref<engine::SceneObject> UI_TrackedPosition;
    std::vector<float> emitTime;
    int particlesAmount = 15;
    float deltaTime = 0.1f;
    std::vector<std::int64_t> armyIds;
    bool animEnabled = false;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

    void OnMarches(const std::vector<ProvinceAnimation::MovingArmyAnimationView>& list);
    void OnBattle(const ProvinceAnimation::BattleAnimationView& battle);
    void DoEnable();
    void DoDisable();

    std::string TypeName() const override { return "DefenceButtonScript"; }
    static void DescribeFields(engine::FieldList<DefenceButtonScript>& f);

private:
    void Forget(std::int64_t id);
    void PutOutWhenClear();
    engine::Task DelayedUprise();
    engine::Task Emitter();
    // The index of emitTime nearest to `time` (the first of equals).
    size_t NearestEmitIndex(float time) const;

    // When an incoming scout's time runs out (game seconds); marches end with their battle.
    std::map<std::int64_t, double> scoutEnds_;
    engine::TaskHandle upriseTask_;
    engine::TaskHandle emitterTask_;
};
