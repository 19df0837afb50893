#pragma once
// A line drawn between two objects by the first one's line renderer, following them each frame when asked;
// a tap on the first object removes it.
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Math.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Task.hpp"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class LineRenderer;
class Material;
namespace ui {
class Button;
}
}  // namespace engine

class Line : public engine::Component {
public:
    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::TaskHandle updateLineCoroutine;
    std::vector<engine::Ref<engine::SceneObject>> gameObjects;
    std::vector<engine::Vec3> positions;
    engine::Ref<engine::ui::Button> btn;

    static constexpr const char* DEFAULT_MATERIAL = "Sprites-Default";

    // None when first is none. Without a material the line gets a plain one of its own.
    static Line* CreateLine(engine::SceneObject* first, engine::SceneObject* second, bool updateLine,
                            std::shared_ptr<engine::Material> material = nullptr);
    // The two points become the ends' world positions (both ends and both points must be there).
    void UpdatePositions(engine::LineRenderer* renderer);
    void RemoveLine();

    std::string TypeName() const override { return "Line"; }

private:
    engine::Task UpdateLine();
};
