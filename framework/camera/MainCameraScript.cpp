/*
 * Drives the orthographic map camera: its size, its position limits, and its movement by drag,
 * pinch or following a target. One script at a time holds Instance, and taking it over sets the
 * screen ratio and, unless controlled from outside, the sizes. UpdateSize recomputes the drag
 * scale and the limits, which later moves are clamped to. Pointer handlers mostly raise flags;
 * LateUpdate does the moving and goes idle once nothing is pressed or followed.
 */
#include "framework/camera/MainCameraScript.hpp"

#include "core/bus/Messenger.hpp"
#include "engine/input/Input.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/Screen.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/world2d/Camera.hpp"
#include "framework/popups/PopupEvent.hpp"

#include <algorithm>
#include <cmath>

namespace {

// The base scene's follow request (Base::BaseScript::BASE_EVENTS FOLLOW_TR), named by its key text
// because the framework does not see the base scene.
constexpr const char* kFollowKey = "Base.BaseScript+BASE_EVENTS_FOLLOW_TR";
constexpr float kFollowSpeed = 400.0f;
constexpr float kDragWatchPixels = 2.0f;

// Lands exactly on the target when it is within reach, so it never overshoots. From (0, 0, 0) to
// (30, 40, 0) with a step of 10 the length is 50, and the result is (6, 8, 0).
engine::Vec3 MoveTowards(engine::Vec3 from, engine::Vec3 to, float maxStep) {
    const engine::Vec3 d = to - from;
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (length <= maxStep || length == 0.0f) {
        return to;
    }
    return from + d * (maxStep / length);
}

}  // namespace

void MainCameraScript::Awake() {
    TakeOver();
}

void MainCameraScript::Update() {
    // Retries the takeover that Awake skipped if another camera still held Instance.
    if (Instance == nullptr) {
        TakeOver();  // the previous scene's camera is gone now
    }
}

void MainCameraScript::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

void MainCameraScript::TakeOver() {
    if (Instance != nullptr) {
        return;
    }
    Instance = this;
    // The ratio must be set before SizesFromBackground, which divides by it. A screen without
    // height leaves the old value.
    if (engine::Screen::height() > 0) {
        screenRatio =
            static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    }
    if (!controlledFromOutside) {
        SizesFromBackground();
    }
    Messenger<engine::ui::RectTransform*>::AddListener(
        kFollowKey, [](engine::ui::RectTransform*) { engine::Log::Info("Follow disabled"); }, gameObject());
}

engine::Vec2 MainCameraScript::BackgroundSize() const {
    const auto* background = backgroundImageRT.Get();
    return background ? background->size() : engine::Vec2{};
}

// The orthographic size is half the view height, so w / (ratio * 2) is the size at which the view
// is w wide. With w 1600 and ratio 2 the maximum is 400, the default 296 and the minimum 160. All
// three are set before UpdateSize because it clamps to them.
void MainCameraScript::SizesFromBackground() {
    float w = BackgroundSize().x;
    const engine::Vec2 canvas = GetCanvasScalerSize();
    // The narrower of background and canvas counts. The scaler is checked first because a missing
    // one reports width 0, which would otherwise win.
    if (UICanvasScaler && canvas.x < w) {
        w = canvas.x;
    }
    const float base = w / (screenRatio * 2.0f);
    maxSize = base;
    defaultSize = base * 0.74f;
    minSize = base * 0.4f;
    UpdateSize(setMaxIsnteadOfDefault ? base : defaultSize);
}

void MainCameraScript::SetCameraSizes(float min, float defSize, float max, bool updateLimits) {
    minSize = min;
    defaultSize = defSize;
    maxSize = max;
    // Without updateLimits only the bounds change; the current size stays until the next
    // UpdateSize.
    if (updateLimits) {
        UpdateSize(defSize);
    }
}

void MainCameraScript::SetMaxSize(float value) {
    // The cap is the size at which the view is as wide as the background. The camera itself is not
    // resized here.
    const float cap = BackgroundSize().x / (screenRatio * 2.0f);
    maxSize = std::min(value, cap);
}

void MainCameraScript::UpdateSize(float newValue) {
    auto* camera = mainCamera.Get();
    // max before min: a max set below min must not let the size escape upwards
    const float size = std::max(std::min(newValue, maxSize), minSize);
    if (camera) {
        camera->SetOrthographicSize(size);
    }
    const float screenWidth = static_cast<float>(engine::Screen::width());
    if (screenWidth > 0) {
        // World units per screen pixel: the view width, 2 * size * ratio, over the screen width.
        // Size 400 on a 1600 by 800 screen gives 1, so the map keeps pace with the finger.
        dragScaleDelta = screenRatio * (size / screenWidth) * 2.0f;
    }
    UpdateLimits(size);
}

void MainCameraScript::UpdateLimits(float s) {
    const engine::Vec2 bg = BackgroundSize();
    const float sw = static_cast<float>(engine::Screen::width());
    const float sh = static_cast<float>(engine::Screen::height());
    // Without a screen size the previous limits stay, and the divisions below are avoided.
    if (sw <= 0 || sh <= 0) {
        return;
    }
    if (sh < sw) {
        // On a wide screen s is half the view height and sw * s / sh half its width; the limit is
        // what remains to the background's edge. With s 200, a 1600 by 800 screen and a 1600 by
        // 1000 background, y gets 300 and x gets 400. The absolute value also keeps the limits
        // from going negative, which std::clamp between -limit and limit requires.
        yLimit = std::fabs(s - bg.y / 2.0f);
        xLimit = std::fabs(sw * s / sh - bg.x / 2.0f);
    } else {
        xLimit = std::fabs(s - bg.x / 2.0f);
        yLimit = std::fabs(sh * s / sw - bg.y / 2.0f);
    }
}

engine::Vec3 MainCameraScript::CameraPosition3() const {
    const auto* camera = mainCamera.Get();
    return camera ? camera->gameObject()->transform().position() : engine::Vec3{};
}

void MainCameraScript::MoveCamera(engine::Vec3 position) {
    if (auto* camera = mainCamera.Get()) {
        camera->gameObject()->transform().SetPosition(position);
    }
}

void MainCameraScript::SetCameraPosition(float x, float y, bool savePos) {
    const engine::Vec3 current = CameraPosition3();
    // The limits apply on both sides of 0, so the background is taken to be centred on the origin.
    // Depth is kept.
    MoveCamera({std::clamp(x, -xLimit, xLimit), std::clamp(y, -yLimit, yLimit), current.z});
    if (savePos) {
        // Keeps the position as asked for, before clamping.
        savedPosition = {x, y};
    }
}

engine::Vec2 MainCameraScript::GetCameraPosition() const {
    return CameraPosition3().xy();
}

float MainCameraScript::GetCameraSize() const {
    const auto* camera = mainCamera.Get();
    return camera ? camera->orthographicSize() : 0.0f;
}

engine::Vec3 MainCameraScript::TransformToWorld(engine::Vec3 onCameraPosition) const {
    const auto* camera = mainCamera.Get();
    if (!camera) {
        return onCameraPosition;
    }
    engine::Vec3 world = camera->ScreenToWorldPoint(onCameraPosition);
    // This and the two conversions below give back the caller's z in place of the camera's depth.
    // Without a camera they return their input unchanged.
    world.z = onCameraPosition.z;
    return world;
}

engine::Vec3 MainCameraScript::WorldToScreen(engine::Vec3 worldPos) const {
    const auto* camera = mainCamera.Get();
    if (!camera) {
        return worldPos;
    }
    engine::Vec3 screen = camera->WorldToScreenPoint(worldPos);
    screen.z = worldPos.z;
    return screen;
}

engine::Vec3 MainCameraScript::WorldToViewport(engine::Vec3 worldPos) const {
    const auto* camera = mainCamera.Get();
    if (!camera) {
        return worldPos;
    }
    engine::Vec3 viewport = camera->WorldToViewportPoint(worldPos);
    viewport.z = worldPos.z;
    return viewport;
}

engine::Vec2 MainCameraScript::GetCanvasScalerSize() const {
    const auto* scaler = UICanvasScaler.Get();
    if (!scaler) {
        return {};
    }
    const auto* rt = engine::ui::RectTransform::Find(scaler->gameObject());
    return rt ? rt->size() : engine::Vec2{};
}

float MainCameraScript::GetCanvasScalerMatchValue() const {
    const auto* scaler = UICanvasScaler.Get();
    return scaler ? scaler->matchWidthOrHeight() : 0.0f;
}

engine::Vec3 MainCameraScript::GetCanvasScalerLocalPosition() const {
    const auto* scaler = UICanvasScaler.Get();
    if (!scaler) {
        return {};
    }
    const auto* rt = engine::ui::RectTransform::Find(scaler->gameObject());
    return rt ? rt->localPosition() : scaler->gameObject()->transform().localPosition;
}

void MainCameraScript::OnPointerDown(engine::ui::PointerEventData&) {
    OnMouseDown();
}

void MainCameraScript::OnMouseDown() {
    Messenger<>::Broadcast(POPUP_EVENT::ON_BACKGROUND_CLICKED);
    // Wakes LateUpdate, which otherwise returns at once.
    processLateUpdate = true;
}

void MainCameraScript::OnBeginDrag(engine::ui::PointerEventData&) {
    StartTask(DragWatch());
}

// Checks at the end of each frame whether a press has become a drag, and ends when it is released.
// It is needed because LateUpdate does not pan while a target is followed: only real movement
// cancels the following.
engine::Task MainCameraScript::DragWatch() {
    const engine::Vec2 start = engine::Input::GetTouch(0).position;
    while (true) {
        co_await engine::EndOfFrame{};
        if (engine::Input::touchCount() == 0 && !mousePressed) {
            co_return;
        }
        // Jitter of (1, 1) is about 1.4 pixels and is ignored; (2, 1) is about 2.2 and counts as a
        // drag.
        if ((engine::Input::GetTouch(0).position - start).Length() > kDragWatchPixels) {
            followTransform.Reset();
            processLateUpdate = true;
            fromDrag = true;
            co_return;
        }
    }
}

void MainCameraScript::LateUpdate() {
    if (!processLateUpdate) {
        return;
    }
    // Following takes precedence over touches. A pressed mouse counts as one touch, so it can pan
    // but not pinch.
    if (!Follow()) {
        activeTouchCount = mousePressed ? 1 : engine::Input::touchCount();
        if (activeTouchCount == 2 && !mousePressed) {
            Pinch();
        } else if (activeTouchCount == 1) {
            Pan();
        }
    }
    if (engine::Input::touchCount() == 0 && !mousePressed) {
        // Stays awake after release while a target is still set, so that the following can finish.
        processLateUpdate = static_cast<bool>(followTransform);
        resize = false;
    }
}

// Returns true whenever a target was set, even in the frame that lets it go, so no pan or pinch is
// mixed into the same frame.
bool MainCameraScript::Follow() {
    auto* target = followTransform.Get();
    if (!target) {
        return false;
    }
    const engine::Vec3 camera = CameraPosition3();
    const engine::Vec3 object = target->gameObject()->transform().position();
    // The goal is clamped, so a target beyond the limits leads the camera to the edge.
    const engine::Vec3 goal{std::clamp(object.x, -xLimit, xLimit), std::clamp(object.y, -yLimit, yLimit),
                            camera.z};
    followPositionVector =
        MoveTowards(camera, goal, static_cast<float>(engine::Time::deltaTime()) * kFollowSpeed);
    // A step under 0.01 on both axes counts as arrival and ends the following, also when the
    // camera is held at the edge.
    if (std::fabs(camera.x - followPositionVector.x) < 0.01f &&
        std::fabs(camera.y - followPositionVector.y) < 0.01f) {
        followTransform.Reset();
        return true;
    }
    const float dx = camera.x - object.x;
    const float dy = camera.y - object.y;
    if (std::sqrt(dx * dx + dy * dy) > 2.0f) {
        MoveCamera(followPositionVector);
    } else {
        MoveCamera({object.x, object.y, camera.z});
    }
    return true;
}

void MainCameraScript::Pinch() {
    // Makes the next Pan start afresh from the finger that remains.
    resize = true;
    const engine::Touch t0 = engine::Input::GetTouch(0);
    const engine::Touch t1 = engine::Input::GetTouch(1);
    // Taking each touch's movement off its position gives last frame's distance. If it grows from
    // 200 to 240, delta is -40 and the size shrinks by 20, which zooms in.
    const float previous = ((t0.position - t0.deltaPosition) - (t1.position - t1.deltaPosition)).Length();
    const float current = (t0.position - t1.position).Length();
    delta = previous - current;
    UpdateSize(GetCameraSize() + delta * 0.5f);
    // Clamped after UpdateSize because the new size has new limits, and the camera may now lie
    // outside them.
    const engine::Vec3 camera = CameraPosition3();
    const engine::Vec3 clamped{std::clamp(camera.x, -xLimit, xLimit), std::clamp(camera.y, -yLimit, yLimit),
                               camera.z};
    if (clamped.x != camera.x || clamped.y != camera.y) {
        MoveCamera(clamped);
    }
}

void MainCameraScript::Pan() {
    const engine::Touch touch = engine::Input::GetTouch(0);
    engine::TouchPhase phase = touch.phase;
    // After a pinch or a recognised drag the old anchor no longer fits the finger, so the touch is
    // treated as new; otherwise the camera would jump.
    if (resize || fromDrag) {
        resize = false;
        fromDrag = false;
        phase = engine::TouchPhase::BEGAN;
    }
    if (phase == engine::TouchPhase::BEGAN) {
        startTransformPosition = GetCameraPosition();
        initPos = touch.position;
        dragPos = touch.position;
    } else if (phase == engine::TouchPhase::MOVED) {
        dragPos = touch.position;
    }
    // Computed from the anchor, not added up frame by frame, so clamping leaves no drift. The
    // difference is reversed so that the map follows the finger: from x 100, a move from pixel 300
    // to 340 at scale 1 gives 60.
    const engine::Vec2 target = startTransformPosition + (initPos - dragPos) * dragScaleDelta;
    dragResultPos = {std::clamp(target.x, -xLimit, xLimit), std::clamp(target.y, -yLimit, yLimit),
                     CameraPosition3().z};
    MoveCamera(dragResultPos);
}

void MainCameraScript::DescribeFields(engine::FieldList<MainCameraScript>& f) {
    // The strings are the keys that template data uses, so a spelling such as
    // "setMaxIsnteadOfDefault" cannot change without changing that data too.
    f.Field("mainCamera", &MainCameraScript::mainCamera)
        .Field("backgroundImageRT", &MainCameraScript::backgroundImageRT)
        .Field("UICanvasScaler", &MainCameraScript::UICanvasScaler)
        .Field("minSize", &MainCameraScript::minSize)
        .Field("defaultSize", &MainCameraScript::defaultSize)
        .Field("maxSize", &MainCameraScript::maxSize)
        .Field("followTransform", &MainCameraScript::followTransform)
        .Field("controlledFromOutside", &MainCameraScript::controlledFromOutside)
        .Field("setMaxIsnteadOfDefault", &MainCameraScript::setMaxIsnteadOfDefault)
        .Field("mousePressed", &MainCameraScript::mousePressed);
}
