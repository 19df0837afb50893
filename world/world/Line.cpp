/*
 * Puts the line, its renderer and a tap button on the first object, then copies the world
 * positions of both ends into the renderer, once or in a task that repeats each frame. RemoveLine
 * ends that task and destroys the renderer and the line component.
 */
#include "world/world/Line.hpp"

#include "engine/render/Material.hpp"
#include "engine/ui/Button.hpp"
#include "engine/world2d/LineRenderer.hpp"

Line* Line::CreateLine(engine::SceneObject* first, engine::SceneObject* second, bool updateLine,
                       std::shared_ptr<engine::Material> material) {
    if (first == nullptr) {
        return nullptr;
    }
    auto* line = first->AddComponent<Line>();
    auto* renderer = first->GetComponent<engine::LineRenderer>();
    if (renderer == nullptr) {
        renderer = first->AddComponent<engine::LineRenderer>();
    }
    line->lineRenderer = renderer;
    auto* button = first->AddComponent<engine::ui::Button>();
    line->btn = button;
    line->gameObjects = {engine::Ref<engine::SceneObject>(first), engine::Ref<engine::SceneObject>(second)};
    // Must match gameObjects in length, or UpdatePositions returns without drawing.
    line->positions.assign(2, engine::Vec3{});
    line->UpdatePositions(renderer);
    renderer->SetMaterial(material ? std::move(material) : std::make_shared<engine::Material>(DEFAULT_MATERIAL));
    if (updateLine) {
        line->updateLineCoroutine.Stop();
        line->updateLineCoroutine = line->StartTask(line->UpdateLine());
    }
    // The button outlives the line, so the listener holds a reference that can turn empty; a tap
    // after removal then does nothing.
    const engine::Ref<Line> self(line);
    button->onClick.AddListener([self] {
        if (auto* l = self.Get()) {
            l->RemoveLine();
        }
    });
    return line;
}

void Line::UpdatePositions(engine::LineRenderer* renderer) {
    if (renderer == nullptr || gameObjects.size() != positions.size()) {
        return;
    }
    for (size_t i = 0; i < gameObjects.size(); ++i) {
        const auto* end = gameObjects[i].Get();
        if (end == nullptr) {
            // With an end gone, the renderer keeps the points it was last given.
            return;
        }
        positions[i] = end->transform().position();
    }
    renderer->SetPositionCount(int(positions.size()));
    renderer->SetPositions(positions);
}

engine::Task Line::UpdateLine() {
    // The renderer is looked up again each frame, so the task ends by itself once it is gone.
    while (auto* renderer = lineRenderer.Get()) {
        UpdatePositions(renderer);
        co_await engine::EndOfFrame{};
    }
}

void Line::RemoveLine() {
    updateLineCoroutine.Stop();
    if (auto* renderer = lineRenderer.Get()) {
        engine::Object::Destroy(renderer);
    }
    engine::Object::Destroy(this);
}
