#pragma once
// What the marches and battles need of the province map they are drawn on. The province scene answers it;
// tests answer it with a small fake. Positions are local map pixels inside the map container (the march
// and battle container has the same size and placement).
#include "core/records/Point.hpp"
#include "core/records/ProvinceObjectView.hpp"
#include "engine/runtime/Math.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class AbstractText;

namespace engine {
class SceneObject;
}

namespace ProvinceAnimation {

class ProvinceMap {
public:
    virtual ~ProvinceMap() = default;

    // The drawn position (shift included) of a tracked castle, farm or strike target; none when untracked.
    virtual std::optional<engine::Vec2> TrackedObjectPosition(std::int64_t id) const = 0;
    virtual bool IsTrackedStrike(std::int64_t id) const = 0;
    // False when no live tracked object has that id.
    virtual bool SetTrackedObjectShown(std::int64_t id, bool shown) = 0;
    // The seeded shift the map gives an object at that point.
    virtual Point RandomDelta(const Point& point) const = 0;
    // A local map position in world space (what a world-space line needs).
    virtual engine::Vec3 MapToWorld(engine::Vec2 local) const = 0;
    // Parent of marches and battles.
    virtual engine::SceneObject* AnimContainer() const = 0;
    // Defenders of running battles: their shield changes wait while they are listed.
    virtual std::vector<std::int64_t>& BattleIds() = 0;

    // A map object drawing the army, its position left to the caller; nullptr when it cannot be made.
    virtual engine::SceneObject* CreateArmyObject(const ProvinceObjectView& view, engine::SceneObject* parent) = 0;
    // On such an object:
    virtual AbstractText* TimerText(engine::SceneObject* army) const = 0;
    virtual void SetArmyPosition(engine::SceneObject* army, engine::Vec2 local) = 0;
    virtual engine::Vec2 ArmyPosition(const engine::SceneObject* army) const = 0;
    virtual void SetArmyLayer(engine::SceneObject* army, const std::string& layer) = 0;
    // Every layer stops at that frame; -1: at once.
    virtual void StopArmyLayers(engine::SceneObject* army, int frame) = 0;
    virtual void SetArmyClicked(engine::SceneObject* army, std::function<void()> onClick) = 0;
};

}  // namespace ProvinceAnimation
