#pragma once
// One march on the province map: it slides its map object from the start to the target along a track
// line, driven by a named countdown, and goes away on arrival or at once when its battle begins. Drawn
// again with a fresh record (a repeated march list), it picks up the new progress and time in place.
#include "engine/render/Material.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Math.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/Task.hpp"
#include "world/world/MovingArmyAnimationView.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class LineRenderer;
}

namespace ProvinceAnimation {

class ProvinceMap;

class ArmyMovingAnimationScript : public engine::Component {
public:
    static constexpr std::string_view LAYER_LINE = "Prov_Object_Line";
    static constexpr float TRACK_WIDTH = 10.0f;
    static constexpr float TRACK_WIDTH_MULTIPLIER = 4.0f;
    static constexpr double REMOVE_AFTER_ARRIVAL_SECONDS = 1.0;

    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::Vec2 startPosition{};
    engine::Vec2 targetPosition{};
    float speed = -1.0f;
    float fullDistance = -1.0f;
    std::int64_t id = 0;
    MovingArmyAnimationView currentAnimView;

    // Set by whoever draws the march, before InitItems.
    ProvinceMap* map = nullptr;
    // Runs once when the march object goes (arrival, battle, scene), with the army id.
    std::function<void(std::int64_t)> onGone;

    void Awake() override;
    void OnDestroy() override;

    void InitItems(const MovingArmyAnimationView& view, float startX, float startY, float targetX, float targetY);
    void SetLineMaterial(std::shared_ptr<engine::Material> material, bool enable);
    void ShowTrack(bool show);
    void OnUnitClicked();
    std::string TimerName() const;

    std::string TypeName() const override { return "ProvinceAnimation::ArmyMovingAnimationScript"; }

private:
    void BuildTrack();
    void StartMovement();
    void PlaceAt(float fraction);
    void OnTimerEnd();
    engine::Task RemoveLater(double seconds);
    engine::Task Countdown(std::int64_t leftMs);

    std::string timerName_;
    bool gone_ = false;
    engine::TaskHandle countdown_;
};

}  // namespace ProvinceAnimation
