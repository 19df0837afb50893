#pragma once
// The province scene as the map under marches and battles: answers ProvinceMap from the scene controller on
// its object and hands itself, with the controller's battle template and march sound, to the marches and
// battles component beside it.
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "world/combat/ProvinceMap.hpp"

#include <string>

class ProvinceSceneScript;

namespace ProvinceAnimation {

class ProvinceArmiesScript;

class ProvinceSceneMap : public engine::Component, public ProvinceMap {
public:
    void Awake() override;
    void OnDestroy() override;

    std::optional<engine::Vec2> TrackedObjectPosition(std::int64_t id) const override;
    bool IsTrackedStrike(std::int64_t id) const override;
    bool SetTrackedObjectShown(std::int64_t id, bool shown) override;
    Point RandomDelta(const Point& point) const override;
    engine::Vec3 MapToWorld(engine::Vec2 local) const override;
    engine::SceneObject* AnimContainer() const override;
    std::vector<std::int64_t>& BattleIds() override;
    engine::SceneObject* CreateArmyObject(const ProvinceObjectView& view, engine::SceneObject* parent) override;
    AbstractText* TimerText(engine::SceneObject* army) const override;
    void SetArmyPosition(engine::SceneObject* army, engine::Vec2 local) override;
    engine::Vec2 ArmyPosition(const engine::SceneObject* army) const override;
    void SetArmyLayer(engine::SceneObject* army, const std::string& layer) override;
    void StopArmyLayers(engine::SceneObject* army, int frame) override;
    void SetArmyClicked(engine::SceneObject* army, std::function<void()> onClick) override;

    std::string TypeName() const override { return "ProvinceAnimation::ProvinceSceneMap"; }

private:
    ProvinceSceneScript* Scene() const { return scene_.Get(); }

    engine::Ref<ProvinceSceneScript> scene_;
    engine::Ref<ProvinceArmiesScript> armies_;
    // When the scene controller is missing: an empty list to answer with.
    std::vector<std::int64_t> noBattles_;
};

}  // namespace ProvinceAnimation
