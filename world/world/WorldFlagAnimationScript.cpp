/*
 * Shows a province's flag in one of three states and animates the change from active to passed.
 * InitItems sets a state at once, while ShowSwitchAnimation is a coroutine that slides the passed
 * flag down over several frames and hides the active one on the way. Both read alreadyPassed,
 * which ShowSwitchAnimation sets: after that, InitItems no longer plays the passing animation, and
 * a repeated switch merely waits.
 */
#include "world/world/WorldFlagAnimationScript.hpp"

#include "engine/animation/Armature.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/templates/FieldList.hpp"

#include <algorithm>

namespace World {

namespace {

void Show(engine::Component* part, bool show) {
    if (part != nullptr && part->gameObject() != nullptr) {
        part->gameObject()->SetActive(show);
    }
}

}  // namespace

void WorldFlagAnimationScript::DescribeFields(engine::FieldList<WorldFlagAnimationScript>& f) {
    f.Field("passedArmatureComponent", &WorldFlagAnimationScript::passedArmatureComponent)
        .Field("activeArmatureComponent", &WorldFlagAnimationScript::activeArmatureComponent)
        .Field("unavailableGO", &WorldFlagAnimationScript::unavailableGO)
        .Field("speedMod", &WorldFlagAnimationScript::speedMod);
}

// Without disableOther the parts of the other states keep their visibility, so two flags can be
// shown together.
void WorldFlagAnimationScript::InitItems(WORLD_PROVINCE_STATUS status, bool disableOther) {
    auto* passed = passedArmatureComponent.Get();
    auto* active = activeArmatureComponent.Get();
    auto* unavailable = unavailableGO.Get();
    if (disableOther) {
        if (status != WORLD_PROVINCE_STATUS::PASSED) {
            Show(passed, false);
        }
        if (status != WORLD_PROVINCE_STATUS::ACTIVE) {
            Show(active, false);
        }
        if (status != WORLD_PROVINCE_STATUS::NOT_AVAILABLE && unavailable != nullptr) {
            unavailable->SetActive(false);
        }
    }
    switch (status) {
        case WORLD_PROVINCE_STATUS::NOT_AVAILABLE:
            if (unavailable != nullptr) {
                unavailable->SetActive(true);
            }
            break;
        case WORLD_PROVINCE_STATUS::ACTIVE:
            if (active != nullptr) {
                Show(active, true);
                active->Play(ACTIVE_ANIMATION);
            }
            break;
        case WORLD_PROVINCE_STATUS::PASSED:
            if (passed != nullptr) {
                Show(passed, true);
                if (!alreadyPassed) {
                    passed->Play(PASSED_ACTION_ANIMATION);
                }
            }
            break;
        default:
            break;
    }
}

engine::Task WorldFlagAnimationScript::WaitStaticDuration() {
    auto* passed = passedArmatureComponent.Get();
    if (passed == nullptr) {
        co_return;
    }
    const float duration = std::max(0.0f, passed->GetAnimationDuration(PASSED_STATIC_ANIMATION));
    const float scale = passed->timeScale();
    // The time scale stretches the wait: a 2 s animation at scale 0.5 takes 4 s. A scale of zero
    // or less skips the wait and so avoids the division.
    if (duration > 0.0f && scale > 0.0f) {
        co_await engine::WaitSeconds{duration / scale};
    }
}

engine::Task WorldFlagAnimationScript::ShowSwitchAnimation() {
    if (alreadyPassed) {
        co_await WaitStaticDuration();
        co_return;
    }
    // Set before the first wait, so a second call made during the slide takes the short branch
    // above and does not start another slide.
    alreadyPassed = true;
    auto* passed = passedArmatureComponent.Get();
    if (passed == nullptr) {
        co_return;
    }
    passed->GotoAndStopByFrame(PASSED_STATIC_ANIMATION, 0);
    co_await engine::EndOfFrame{};
    float y = SLIDE_START;
    // The flag may be destroyed during the waits below, so it is looked up again through this
    // reference at each use.
    engine::Ref<engine::Armature> passedRef(passed);
    auto place = [&passedRef](float height) {
        if (auto* flag = passedRef.Get()) {
            flag->gameObject()->transform().localPosition = {0.0f, height, 0.0f};
        }
    };
    // Placed before it is shown, so that it does not appear at its old position.
    place(y);
    Show(passed, true);
    Show(activeArmatureComponent.Get(), true);
    bool activeHidden = false;
    // speedMod is in units per second and must be positive, or y never reaches zero. At 100, a
    // 0.02 s frame lowers the flag by 2.
    while (y > 0.0f) {
        place(y);
        co_await engine::NextFrame{};
        y = std::max(0.0f, y - speedMod * engine::Time::deltaTime());
        if (!activeHidden && y < HIDE_ACTIVE_BELOW) {
            activeHidden = true;
            Show(activeArmatureComponent.Get(), false);
        }
    }
    // The loop places the flag before it lowers y, so it ends without having placed the final
    // zero.
    place(0.0f);
    co_await engine::EndOfFrame{};
    if (auto* flag = passedRef.Get()) {
        flag->Play(PASSED_STATIC_ANIMATION);
    }
    co_await WaitStaticDuration();
}

}  // namespace World
