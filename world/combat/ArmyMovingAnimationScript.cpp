/*
 * Slides one army's map object from start to target and removes it on arrival or when its battle
 * is announced. InitItems stores the view, lays the track and starts the movement; from then on a
 * named timer, or a frame-by-frame task where no timer or text is available, turns the remaining
 * milliseconds into a fraction of the way for PlaceAt. Both drivers finish in OnTimerEnd.
 * Whichever way the object goes, OnDestroy clears the timer and reports the army id through
 * onGone.
 */
#include "world/combat/ArmyMovingAnimationScript.hpp"

#include "core/bus/Messenger.hpp"
#include "core/records/ProvinceObjectType.hpp"
#include "core/records/WorldCommand.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/world2d/LineRenderer.hpp"
#include "framework/scheduling/QueueCoroutineManager.hpp"
#include "world/combat/CombatMath.hpp"
#include "world/combat/ProvinceMap.hpp"
#include "world/world/BattleAnimationView.hpp"

#include <array>
#include <cmath>

namespace ProvinceAnimation {

namespace {

engine::Vec2 Lerp(engine::Vec2 a, engine::Vec2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

float Distance(engine::Vec2 a, engine::Vec2 b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

}  // namespace

// The id is read when a battle message arrives, not when the listener is added, so Awake may run
// before InitItems has set it. Destroying the object leads to OnDestroy, which does the clean-up
// and the report.
void ArmyMovingAnimationScript::Awake() {
    Messenger<std::shared_ptr<BattleAnimationView>>::AddListener(
        WORLD_COMMAND::ARMIES_BATTLE,
        [this](const std::shared_ptr<BattleAnimationView>& battle) {
            if (battle && battle->movingArmyId == id && !gone_) {
                engine::Object::Destroy(gameObject());
            }
        },
        gameObject());
}

void ArmyMovingAnimationScript::OnDestroy() {
    // the countdown must not outlive its march
    if (!timerName_.empty() && QueueCoroutineManager::Instance != nullptr) {
        QueueCoroutineManager::Instance->ClearTimer(timerName_);
    }
    if (!gone_) {
        // Set before the callback runs, so a battle message sent from inside it no longer matches
        // this march.
        gone_ = true;
        if (onGone) {
            // Moved to a local first, so the function stays alive while it runs even if the
            // callback touches this object.
            auto run = std::move(onGone);
            run(id);
        }
    }
}

// The name joins object name, owner and army id without separators: object "March", user 12 and
// army 7 give "March127".
std::string ArmyMovingAnimationScript::TimerName() const {
    return gameObject()->name() + std::to_string(currentAnimView.owner.userId) + std::to_string(id);
}

// Can be called again on a live march. Positions and id must be stored before BuildTrack and
// StartMovement, which read them; a view without an army gets id 0.
void ArmyMovingAnimationScript::InitItems(const MovingArmyAnimationView& view, float startX, float startY,
                                          float targetX, float targetY) {
    currentAnimView = view;
    startPosition = {startX, startY};
    targetPosition = {targetX, targetY};
    id = view.armyView ? view.armyView->id : 0;
    BuildTrack();
    StartMovement();
}

// The line is created on the first call and reused later, so a redrawn march doesn't collect extra
// "Track" children.
void ArmyMovingAnimationScript::BuildTrack() {
    auto* line = lineRenderer.Get();
    if (line == nullptr) {
        auto* track = engine::SceneObject::Create("Track", gameObject());
        line = track->AddComponent<engine::LineRenderer>();
        lineRenderer = engine::Ref<engine::LineRenderer>(line);
    }
    // The line is drawn in world space while the stored positions are map coordinates, hence the
    // conversion. Depth is flattened to 0 for both ends.
    const auto toWorld = [this](engine::Vec2 local) {
        engine::Vec3 world = map != nullptr ? map->MapToWorld(local) : engine::Vec3{local.x, local.y, 0.0f};
        world.z = 0.0f;
        return world;
    };
    const std::array<engine::Vec3, 2> points{toWorld(startPosition), toWorld(targetPosition)};
    line->SetUseWorldSpace(true);
    line->SetPositions(points);
    line->SetStartWidth(TRACK_WIDTH);
    line->SetEndWidth(TRACK_WIDTH);
    line->SetWidthMultiplier(TRACK_WIDTH_MULTIPLIER);
    line->SetTextureMode(engine::LineRenderer::TextureMode::TILE);
    line->SetSortingLayerName(std::string(LAYER_LINE));
}

void ArmyMovingAnimationScript::PlaceAt(float fraction) {
    const engine::Vec2 at = Lerp(startPosition, targetPosition, CombatMath::Clamp01(fraction));
    if (map != nullptr) {
        map->SetArmyPosition(gameObject(), at);
    } else {
        gameObject()->transform().localPosition = {at.x, at.y, 0.0f};
    }
}

// Speed is the distance still to go divided by the time left, in map units per millisecond. From
// (0,0) to (100,0) with progress 0.25 and 3000 ms left, 75 / 3000 gives 0.025; FractionCovered
// then yields 0.25 at once and 0.625 when 1500 ms remain.
void ArmyMovingAnimationScript::StartMovement() {
    const engine::Vec2 covered =
        Lerp(startPosition, targetPosition, CombatMath::Clamp01(currentAnimView.movingProgress));
    fullDistance = Distance(startPosition, targetPosition);
    const std::int64_t left = currentAnimView.timeLeft;
    speed = left > 0 ? Distance(covered, targetPosition) / static_cast<float>(left) : 0.0f;
    // with no time left it waits where the server says it is, until its battle
    PlaceAt(left > 0 ? CombatMath::FractionCovered(speed, left, fullDistance)
                     : CombatMath::Clamp01(currentAnimView.movingProgress));
    // Both drivers of an earlier call are stopped before the early return below, otherwise an old
    // countdown would go on moving a march whose new record has no time left. The timer is cleared
    // under its stored name, since the new view may produce a different one.
    StopTask(countdown_);
    if (QueueCoroutineManager::Instance != nullptr && !timerName_.empty()) {
        QueueCoroutineManager::Instance->ClearTimer(timerName_);
    }
    if (left <= 0) {
        return;
    }
    AbstractText* text = map != nullptr ? map->TimerText(gameObject()) : nullptr;
    if (QueueCoroutineManager::Instance == nullptr || text == nullptr) {
        // without a countdown text to show, the march still has to move and arrive
        countdown_ = StartTask(Countdown(left));
        return;
    }
    timerName_ = TimerName();
    // The timer can outlast the object, so its callbacks hold a Ref and look the march up on each
    // call instead of keeping a raw this.
    engine::Ref<ArmyMovingAnimationScript> self(this);
    QueueCoroutineManager::Instance->RunTimer(
        timerName_, left, text,
        [self] {
            if (auto* march = self.Get()) {
                march->OnTimerEnd();
            }
        },
        [self](std::int64_t leftMs) {
            if (auto* march = self.Get()) {
                march->PlaceAt(CombatMath::FractionCovered(march->speed, leftMs, march->fullDistance));
            }
        },
        Timer::TIMER_FORMAT::DEFAULT);
}

engine::Task ArmyMovingAnimationScript::Countdown(std::int64_t leftMs) {
    // The end is fixed once in seconds and the rest is recomputed from the clock each frame, so
    // uneven frame times don't add up to a late arrival.
    const double end = engine::Time::time() + static_cast<double>(leftMs) / 1000.0;
    while (engine::Time::time() < end) {
        const auto left = static_cast<std::int64_t>((end - engine::Time::time()) * 1000.0);
        PlaceAt(CombatMath::FractionCovered(speed, left, fullDistance));
        co_await engine::NextFrame{};
    }
    OnTimerEnd();
}

// Snaps to the target, as the last tick may have stopped just short of it. A scout is removed
// without delay, other armies stay for REMOVE_AFTER_ARRIVAL_SECONDS.
void ArmyMovingAnimationScript::OnTimerEnd() {
    PlaceAt(1.0f);
    const bool scout = currentAnimView.armyView && currentAnimView.armyView->type == PROVINCE_OBJECT_TYPE::SCOUT;
    StartTask(RemoveLater(scout ? 0.0 : REMOVE_AFTER_ARRIVAL_SECONDS));
}

engine::Task ArmyMovingAnimationScript::RemoveLater(double seconds) {
    if (seconds > 0.0) {
        co_await engine::WaitSeconds{seconds};
    }
    engine::Object::Destroy(gameObject());
}

// Does nothing while there is no line, so call it after InitItems has built the track.
void ArmyMovingAnimationScript::SetLineMaterial(std::shared_ptr<engine::Material> material, bool enable) {
    if (auto* line = lineRenderer.Get()) {
        line->SetMaterial(std::move(material));
        ShowTrack(enable);
    }
}

void ArmyMovingAnimationScript::ShowTrack(bool show) {
    if (auto* line = lineRenderer.Get()) {
        line->SetEnabled(show);
    }
}

// A click toggles the track only for marches that neither belong to the user nor aim at the user;
// for those two the track stays as it was set.
void ArmyMovingAnimationScript::OnUnitClicked() {
    auto* line = lineRenderer.Get();
    if (line == nullptr || currentAnimView.isUserOwner || currentAnimView.isUserTarget) {
        return;
    }
    ShowTrack(!line->enabled());
}

}  // namespace ProvinceAnimation
