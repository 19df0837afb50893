/*
 * Lights an alarm button while at least one army is marching on the user. March lists and battle
 * messages keep armyIds up to date, and Update drops scouts whose time has run out; the alarm goes
 * on when the first id appears and off when the last one leaves. While lit, one task raises the
 * swords and another emits sparks in time with their swing. LateUpdate keeps the object at the
 * world position matching a tracked UI element.
 */
#include "world/combat/DefenceButtonScript.hpp"

#include "core/bus/Messenger.hpp"
#include "core/records/ProvinceObjectType.hpp"
#include "core/records/WorldCommand.hpp"
#include "engine/animation/Armature.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/world2d/ParticleSystem.hpp"
#include "framework/camera/MainCameraScript.hpp"
#include "framework/widgets/SingleActionButton.hpp"
#include "world/world/WorldBuffer.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

// Template keys for the members; the spark times and their tolerance come from here, so Emitter
// depends on the template's values.
void DefenceButtonScript::DescribeFields(engine::FieldList<DefenceButtonScript>& f) {
    f.Field("button", &DefenceButtonScript::button)
        .Field("swordsAnimation", &DefenceButtonScript::swordsAnimation)
        .Field("particle", &DefenceButtonScript::particle)
        .Field("UI_TrackedPosition", &DefenceButtonScript::UI_TrackedPosition)
        .Field("emitTime", &DefenceButtonScript::emitTime)
        .Field("particlesAmount", &DefenceButtonScript::particlesAmount)
        .Field("deltaTime", &DefenceButtonScript::deltaTime);
}

void DefenceButtonScript::Awake() {
    // Continuous emission is off because the sparks are released in bursts by Emitter.
    if (auto* sparks = particle.Get()) {
        sparks->emission().SetEnabled(false);
    }
    Messenger<std::shared_ptr<std::vector<ProvinceAnimation::MovingArmyAnimationView>>>::AddListener(
        WORLD_COMMAND::ARMIES_MOVING,
        [this](const std::shared_ptr<std::vector<ProvinceAnimation::MovingArmyAnimationView>>& list) {
            if (list) {
                OnMarches(*list);
            }
        },
        gameObject());
    Messenger<std::shared_ptr<ProvinceAnimation::BattleAnimationView>>::AddListener(
        WORLD_COMMAND::ARMIES_BATTLE,
        [this](const std::shared_ptr<ProvinceAnimation::BattleAnimationView>& battle) {
            if (battle) {
                OnBattle(*battle);
            }
        },
        gameObject());
    // dark until a march aimed at the player is known
    if (auto* b = button.Get()) {
        b->SetInteractable(false);
    }
    for (auto* child : gameObject()->children()) {
        child->SetActive(false);
    }
    // Comes last on purpose: the listeners are in place and the button is dark, so a list
    // delivered during this call is received and its alarm isn't switched off again by the lines
    // above.
    WorldBuffer::GetProvinceMovingArmies();
}

// Adds new marches aimed at the user, drops those the list no longer has, then switches the alarm
// to match. An id already known isn't added twice, so repeated lists are harmless.
void DefenceButtonScript::OnMarches(const std::vector<ProvinceAnimation::MovingArmyAnimationView>& list) {
    std::vector<std::int64_t> incoming;
    for (const auto& march : list) {
        if (!march.isUserTarget || !march.armyView) {
            continue;
        }
        const std::int64_t id = march.armyView->id;
        incoming.push_back(id);
        if (std::find(armyIds.begin(), armyIds.end(), id) == armyIds.end()) {
            armyIds.push_back(id);
        }
        if (march.armyView->type == PROVINCE_OBJECT_TYPE::SCOUT) {
            // Scouts get an end time in seconds: 4500 ms left at time 100 gives 104.5. A negative
            // time left counts as 0, so Update drops that scout on its next run.
            scoutEnds_[id] = engine::Time::time() + static_cast<double>(std::max<std::int64_t>(march.timeLeft, 0)) / 1000.0;
        }
    }
    // the list is the whole picture: a march it no longer has has ended without a battle
    for (const std::int64_t id : std::vector<std::int64_t>(armyIds)) {
        if (std::find(incoming.begin(), incoming.end(), id) == incoming.end()) {
            Forget(id);
        }
    }
    // Enabling only from the dark state keeps each new list from restarting the sword animation.
    if (!armyIds.empty() && !animEnabled) {
        DoEnable();
    }
    PutOutWhenClear();
}

void DefenceButtonScript::OnBattle(const ProvinceAnimation::BattleAnimationView& battle) {
    Forget(battle.movingArmyId);
    PutOutWhenClear();
}

// Removes the id from both containers together, so no scout time stays behind for a march that is
// no longer tracked. An unknown id is fine, as battles of other armies come through here too.
void DefenceButtonScript::Forget(std::int64_t id) {
    armyIds.erase(std::remove(armyIds.begin(), armyIds.end(), id), armyIds.end());
    scoutEnds_.erase(id);
}

void DefenceButtonScript::PutOutWhenClear() {
    if (armyIds.empty() && animEnabled) {
        DoDisable();
    }
}

void DefenceButtonScript::Update() {
    if (scoutEnds_.empty()) {
        return;
    }
    const double now = engine::Time::time();
    // Ended ids are collected first, since Forget erases from scoutEnds_ and would invalidate the
    // running loop.
    std::vector<std::int64_t> ended;
    for (const auto& [id, end] : scoutEnds_) {
        if (now >= end) {
            ended.push_back(id);
        }
    }
    for (const std::int64_t id : ended) {
        Forget(id);
    }
    if (!ended.empty()) {
        PutOutWhenClear();
    }
}

void DefenceButtonScript::DoEnable() {
    if (auto* b = button.Get()) {
        b->SetInteractable(true);
    }
    for (auto* child : gameObject()->children()) {
        child->SetActive(true);
    }
    // Holds the swords on the first frame of the rise until DelayedUprise starts it.
    if (auto* swords = swordsAnimation.Get()) {
        swords->GotoAndStopByFrame(UPRISE_ANIMATION, 0);
    }
    // one delayed start and one emitter however often the alarm lights
    StopTask(upriseTask_);
    StopTask(emitterTask_);
    upriseTask_ = StartTask(DelayedUprise());
    emitterTask_ = StartTask(Emitter());
    animEnabled = true;
}

void DefenceButtonScript::DoDisable() {
    if (auto* b = button.Get()) {
        b->SetInteractable(false);
    }
    for (auto* child : gameObject()->children()) {
        child->SetActive(false);
    }
    // Emitter loops without an end of its own and DelayedUprise may still be waiting, so both must
    // be stopped here or they would carry on behind a dark button.
    StopTask(upriseTask_);
    StopTask(emitterTask_);
    animEnabled = false;
}

engine::Task DefenceButtonScript::DelayedUprise() {
    co_await engine::WaitSeconds{UPRISE_DELAY_SECONDS};
    if (auto* swords = swordsAnimation.Get()) {
        // the swords keep swinging once they are up
        swords->onComplete = [swordsRef = engine::Ref<engine::Armature>(swords)](std::string_view animation) {
            if (animation == UPRISE_ANIMATION) {
                if (auto* s = swordsRef.Get()) {
                    s->Play(MOTION_ANIMATION, 0);
                }
            }
        };
        swords->Play(UPRISE_ANIMATION);
    }
}

// The comparison is strict, so a tie goes to the earlier entry: with times 0.25 and 0.75, a time
// of 0.5 gives index 0. An empty list would also give 0, so the caller has to rule that out first.
size_t DefenceButtonScript::NearestEmitIndex(float time) const {
    size_t best = 0;
    for (size_t i = 1; i < emitTime.size(); ++i) {
        if (std::fabs(emitTime[i] - time) < std::fabs(emitTime[best] - time)) {
            best = i;
        }
    }
    return best;
}

engine::Task DefenceButtonScript::Emitter() {
    if (emitTime.empty()) {
        co_return;
    }
    const engine::Armature::AnimationState* state = nullptr;
    // Waits until the swinging animation has a state, which isn't the case while the swords are
    // still rising.
    while (true) {
        co_await engine::EndOfFrame{};
        auto* swords = swordsAnimation.Get();
        state = swords != nullptr ? swords->GetState(MOTION_ANIMATION) : nullptr;
        if (state != nullptr) {
            break;
        }
    }
    // Aims at the entry after the nearest one, so a time that may have just passed isn't waited
    // for. With times 0.25 and 0.75 and the swing at 0.3, the nearest is 0 and the aim is 1; the
    // modulo wraps the last entry back to the first.
    size_t aimed = (NearestEmitIndex(state->currentTime) + 1) % emitTime.size();
    while (true) {
        auto* swords = swordsAnimation.Get();
        const auto* now = swords != nullptr ? swords->GetState(MOTION_ANIMATION) : nullptr;
        // The state is fetched anew each frame, as the swords may disappear meanwhile. A frame
        // seldom hits the time exactly, so deltaTime, a template field and not the frame's
        // duration, sets how far off it may be.
        if (now != nullptr && std::fabs(now->currentTime - emitTime[aimed]) <= deltaTime) {
            if (auto* sparks = particle.Get()) {
                sparks->Emit(particlesAmount);
            }
            co_await engine::EndOfFrame{};
            // Moving on to the next time keeps the following frames, which may still lie within
            // the tolerance, from repeating the burst.
            aimed = (aimed + 1) % emitTime.size();
            continue;
        }
        co_await engine::EndOfFrame{};
    }
}

void DefenceButtonScript::LateUpdate() {
    auto* tracked = UI_TrackedPosition.Get();
    if (tracked == nullptr || MainCameraScript::Instance == nullptr) {
        return;
    }
    auto world = MainCameraScript::Instance->TransformToWorld(tracked->transform().position());
    // Takes only x and y from the converted position and keeps the object's own depth, so
    // following the UI element doesn't change its distance from the camera plane.
    world.z = gameObject()->transform().position().z;
    gameObject()->transform().SetPosition(world);
}
