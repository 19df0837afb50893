/*
 * Steers a button inside the mainContainer rectangle toward the castle and turns its arrow to face
 * it. Awake reads the limits and hides the button, then a task waits for the province scene and
 * the camera, which supply the castle and the point it is measured from. LateUpdate then decides
 * on each call whether the castle is out of range, and shows and moves the button only if it is.
 * While the camera or the castle is unknown, the range check answers false and the button stays
 * hidden.
 */
#include "world/actions/ProvinceBasePointerScript.hpp"

#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/templates/FieldList.hpp"
#include "framework/camera/MainCameraScript.hpp"
#include "framework/widgets/SingleActionButton.hpp"
#include "world/province/ProvinceObjectScript.hpp"
#include "world/province/ProvinceSceneScript.hpp"

#include <algorithm>
#include <cmath>

namespace ProvinceAnimation {

void ProvinceBasePointerScript::DescribeFields(engine::FieldList<ProvinceBasePointerScript>& f) {
    using S = ProvinceBasePointerScript;
    f.Field("mainContainer", &S::mainContainer)
        .Field("mainBtnRT", &S::mainBtnRT)
        .Field("arrowContainerRT", &S::arrowContainerRT)
        .Field("delta", &S::delta)
        .Field("followRT", &S::followRT);
}

void ProvinceBasePointerScript::Awake() {
    if (auto* container = mainContainer.Get()) {
        // A rectangle that starts at x = -300 with a width of 600 gives xLimits (-300, 300), the
        // low-high order that std::clamp needs later.
        const engine::Rect rect = container->rect();
        xLimits = {rect.x, rect.x + rect.width};
        yLimits = {rect.y, rect.y + rect.height};
    }
    EnableMainBtn(false);
    StartTask(WaitForCamera());
}

engine::Task ProvinceBasePointerScript::WaitForCamera() {
    // Both instances are used right after the loop, so the task checks once a frame until the two
    // exist.
    while (ProvinceSceneScript::instance == nullptr || MainCameraScript::Instance == nullptr) {
        co_await engine::EndOfFrame{};
    }
    cameraScript = MainCameraScript::Instance;
    FollowUserCastle(*ProvinceSceneScript::instance);
    if (auto* rect = mainBtnRT.Get()) {
        if (auto* button = rect->gameObject()->GetComponent<SingleActionButton>()) {
            // the province scene saved the castle's position as the camera's saved one
            button->SetOnClick([this] {
                // The stored pointer is compared with the current instance before use, since the
                // camera it was taken from may be gone by the time of the tap.
                if (cameraScript != nullptr && cameraScript == MainCameraScript::Instance) {
                    cameraScript->MoveToSavedPosition();
                }
            });
        }
    }
}

void ProvinceBasePointerScript::FollowUserCastle(ProvinceSceneScript& scene) {
    // the castle is drawn once the province arrives, and again with every new province
    const engine::Ref<ProvinceBasePointerScript> self(this);
    // The scene has room for one callback, so the earlier one is captured and called first; plain
    // replacement would cut it off. The pointer is reached through a checked Ref because the
    // callback belongs to the scene and may outlive it.
    scene.onUserCastleDrawn = [self, previous = std::move(scene.onUserCastleDrawn)](ProvinceObjectScript& castle) {
        if (previous) {
            previous(castle);
        }
        if (auto* pointer = self.Get()) {
            pointer->SetFollowRT(castle.gameObject());
        }
    };
    // The castle may have been drawn before the callback was set, so one that exists already is
    // taken at once.
    if (auto* castle = scene.GetUserCastleObject()) {
        SetFollowRT(castle->gameObject());
    }
}

void ProvinceBasePointerScript::SetFollowRT(engine::SceneObject* castle) {
    followRT = engine::Ref<engine::SceneObject>(castle);
}

engine::Vec3 ProvinceBasePointerScript::CameraPosition() const {
    const engine::Vec2 p = cameraScript->GetCameraPosition();
    return {p.x, p.y, 0};
}

bool ProvinceBasePointerScript::IsFollowRTOutOfRange() const {
    // a camera that has gone with its scene counts as unknown
    if (!followRT || cameraScript == nullptr || cameraScript != MainCameraScript::Instance || !mainContainer) {
        return false;
    }
    // The offset is tested as if the container lay around the camera: with the camera at (0, 0)
    // and the castle at (500, 0) it is (-500, 0), outside a rectangle from -300 to 300.
    const engine::Vec3 away = CameraPosition() - followRT->transform().position();
    return !mainContainer->rect().Contains(away.xy());
}

void ProvinceBasePointerScript::EnableMainBtn(bool enable) {
    if (auto* rect = mainBtnRT.Get(); rect != nullptr && rect->gameObject()->activeSelf() != enable) {
        rect->gameObject()->SetActive(enable);
    }
}

void ProvinceBasePointerScript::LateUpdate() {
    update = IsFollowRTOutOfRange();
    if (!update) {
        EnableMainBtn(false);
        return;
    }
    EnableMainBtn(true);
    auto* button = mainBtnRT.Get();
    if (button == nullptr) {
        return;
    }
    const engine::Vec3 camera = CameraPosition();
    const engine::Vec3 castle = followRT->transform().position();
    const engine::Vec3 local = button->localPosition();
    // The button's local position counts as an offset from the camera, so the sum can be compared
    // with the castle's position.
    buttonResultPos = (camera + local).xy();
    // The factor turns radians into degrees: a castle straight above the button gives 90, one
    // straight to its right gives 0.
    angle = static_cast<float>(std::atan2(castle.y - buttonResultPos.y, castle.x - buttonResultPos.x) * 57.29578);
    if (auto* arrow = arrowContainerRT.Get()) {
        arrow->SetLocalRotation(angle);
    }
    // creep toward the castle's direction, never past it in one step
    const engine::Vec3 target = castle - camera;
    const float dx = target.x - local.x;
    const float dy = target.y - local.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    // With delta 10 and a fixed step of 0.02 s, the button moves at most 0.2 units per call.
    const float step = delta * engine::Time::fixedDeltaTime();
    engine::Vec3 moved = local;
    // A target within one step is reached exactly, and a zero distance never gets to the division
    // below.
    if (distance <= step || distance == 0) {
        moved = {target.x, target.y, local.z};
    } else {
        // For dx 3, dy 4 and a step of 0.2, the distance is 5 and the move is (0.12, 0.16).
        moved = {local.x + dx / distance * step, local.y + dy / distance * step, local.z};
    }
    // The castle is usually beyond the limits, so this clamp is what stops the button at the
    // container's edge and lets it slide along it.
    clampledVector = {std::clamp(moved.x, xLimits.x, xLimits.y), std::clamp(moved.y, yLimits.x, yLimits.y)};
    button->SetLocalPosition({clampledVector.x, clampledVector.y, local.z});
}

}  // namespace ProvinceAnimation
