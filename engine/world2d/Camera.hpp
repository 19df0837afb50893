#pragma once
// An orthographic 2D camera: centred on its object's position, orthographicSize world units from the
// centre to the top edge, the aspect of the screen. Screen points are pixels from the bottom left; their z
// is the distance in front of the camera.
#include "engine/render/Affine2D.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Math.hpp"

#include <vector>

namespace engine {

template <class T>
class FieldList;

class Camera : public Component {
public:
    enum class ClearFlags { SOLID_COLOR = 0, DEPTH_ONLY = 1, NOTHING = 2 };

    // The first enabled camera marked as main; nullptr when there is none.
    static Camera* main();
    // Enabled cameras in drawing order (depth, then the order they were enabled).
    static std::vector<Camera*> allCameras();

    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size > 1e-4f ? size : 1e-4f; }
    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    Color backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color color) { backgroundColor_ = color; }
    ClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(ClearFlags flags) { clearFlags_ = flags; }
    float depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    bool isMainCamera() const { return isMainCamera_; }
    void SetMainCamera(bool value) { isMainCamera_ = value; }

    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    // The world rectangle the camera shows.
    Rect visibleWorldRect() const;
    Affine2D WorldToScreenMatrix() const;

    void OnEnable() override;
    void OnDisable() override;

    static void DescribeFields(FieldList<Camera>& f);

private:
    Vec3 CameraPosition() const;
    float PixelsPerUnit() const;

    float orthographicSize_ = 5.0f;
    Color backgroundColor_{0.19f, 0.3f, 0.47f, 1.0f};
    ClearFlags clearFlags_ = ClearFlags::SOLID_COLOR;
    float depth_ = 0.0f;
    bool isMainCamera_ = true;
    uint64_t enableOrder_ = 0;
};

}  // namespace engine
