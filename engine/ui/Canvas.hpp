#pragma once
// The root of a UI tree. Screen-space canvases cover the screen and draw after the 2D world, in order of
// sorting layer, then sortingOrder; world-space canvases are placed by their transform and drawn with the world's sprites. A
// nested canvas with overrideSorting draws on its own order; without it, it is part of its parent canvas.
#include "engine/runtime/Object.hpp"
#include "engine/ui/UIBehaviour.hpp"

#include <string>

namespace engine {
class Camera;
template <class T>
class FieldList;
}  // namespace engine

namespace engine::ui {

class Canvas : public UIBehaviour {
public:
    enum class RenderMode { SCREEN_SPACE_OVERLAY = 0, SCREEN_SPACE_CAMERA = 1, WORLD_SPACE = 2 };

    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value) { overrideSorting_ = value; }
    // World-space canvases sort with sprites by layer and order.
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
    Camera* worldCamera() const { return worldCamera_.Get(); }
    void SetWorldCamera(Camera* camera);
    // The camera that maps screen points onto a world-space canvas: worldCamera, else the main camera.
    Camera* eventCamera() const;
    // Whether pointers hit this canvas tree's graphics at all (its raycaster); on by default.
    bool raycasterEnabled() const { return raycasterEnabled_; }
    void SetRaycasterEnabled(bool value) { raycasterEnabled_ = value; }

    // Canvas units to screen pixels (set by a canvas scaler; 1 without one).
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor) { scaleFactor_ = factor > 0 ? factor : 1.0f; }
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }

    bool isRootCanvas() const;
    // The outermost canvas above (or this).
    Canvas* rootCanvas() const;
    // Drawn as its own tree: a root, or nested with overrideSorting.
    bool drawsSeparately() const { return isRootCanvas() || overrideSorting_; }

    void OnEnable() override;
    void OnDisable() override;
    void CollectParts(UiParts& parts) override;

    static void DescribeFields(FieldList<Canvas>& f);

private:
    RenderMode renderMode_ = RenderMode::SCREEN_SPACE_OVERLAY;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    std::string sortingLayerName_ = "Default";
    bool raycasterEnabled_ = true;
    Ref<Camera> worldCamera_;
    float scaleFactor_ = 1.0f;
    float referencePixelsPerUnit_ = 100.0f;
};

}  // namespace engine::ui
