#pragma once
// The map camera: one finger pans, two fingers zoom, the view stays inside the background, and world,
// screen and viewport conversions for placing UI over map objects. A press on the background tells the
// popups the background was touched. One per scene: Instance is the live one; a camera created while
// another is live takes over once that one is gone.
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Math.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/Task.hpp"
#include "engine/ui/EventHandlers.hpp"
#include "engine/world2d/Collider2D.hpp"

#include <cstdint>

namespace engine {
class Camera;
template <class T>
class FieldList;
namespace ui {
class CanvasScaler;
class RectTransform;
}  // namespace ui
}  // namespace engine

class MainCameraScript : public engine::Component,
                         public engine::ui::IPointerDownHandler,
                         public engine::ui::IBeginDragHandler,
                         public engine::ui::IDragHandler,
                         public engine::ui::IEndDragHandler,
                         public engine::IColliderPointerHandler {
public:
    static inline MainCameraScript* Instance = nullptr;

    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::ui::RectTransform> backgroundImageRT;
    engine::Ref<engine::ui::CanvasScaler> UICanvasScaler;

    float minSize = 400.0f;
    float defaultSize = 600.0f;
    float maxSize = 670.0f;
    float xLimit = 0.0f;
    float yLimit = 0.0f;
    float screenRatio = 1.0f;
    float dragScaleDelta = 1.0f;
    bool processLateUpdate = false;
    bool resize = false;
    bool fromDrag = false;
    int32_t activeTouchCount = 0;
    float delta = 0.0f;

    engine::Vec2 initPos;
    engine::Vec2 startTransformPosition;
    engine::Vec2 dragPos;
    engine::Vec3 dragResultPos;

    engine::Ref<engine::ui::RectTransform> followTransform;
    engine::Vec3 followPositionVector;

    bool controlledFromOutside = false;
    bool setMaxIsnteadOfDefault = false;
    bool mousePressed = false;
    engine::Vec2 savedPosition;

    void SetCameraSizes(float min, float defSize, float max, bool updateLimits);
    void SetCameraPosition(float x, float y, bool savePos);
    void SetCameraPosition(engine::Vec2 position, bool savePos) {
        SetCameraPosition(position.x, position.y, savePos);
    }
    void SavePosition(engine::Vec2 position) { savedPosition = position; }
    void MoveToSavedPosition() { SetCameraPosition(savedPosition, false); }
    engine::Vec2 GetCameraPosition() const;
    float GetCameraSize() const;
    engine::Camera* GetMainCamera() const { return mainCamera.Get(); }
    void SetMaxSize(float value);
    void SetMinSize(float value) { minSize = value; }
    // Applies a size within [minSize, maxSize] and the pan speed and limits that go with it.
    void UpdateSize(float newValue);

    // Without a camera the points come back unchanged.
    engine::Vec3 TransformToWorld(engine::Vec3 onCameraPosition) const;
    engine::Vec3 WorldToScreen(engine::Vec3 worldPos) const;
    engine::Vec3 WorldToViewport(engine::Vec3 worldPos) const;

    engine::Vec2 GetCanvasScalerSize() const;
    float GetCanvasScalerMatchValue() const;
    engine::Vec3 GetCanvasScalerLocalPosition() const;

    void OnPointerDown(engine::ui::PointerEventData& data) override;
    // A press on the background's collider, when the background is a world sprite.
    void OnMouseDown() override;
    void OnBeginDrag(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData&) override {}
    void OnEndDrag(engine::ui::PointerEventData&) override {}

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldList<MainCameraScript>& f);

private:
    void TakeOver();
    void SizesFromBackground();
    void UpdateLimits(float size);
    bool Follow();
    void Pinch();
    void Pan();
    void MoveCamera(engine::Vec3 position);
    engine::Vec3 CameraPosition3() const;
    engine::Vec2 BackgroundSize() const;
    engine::Task DragWatch();
};
