/*
 * Runs the configured callbacks first, then sends a synthetic press through the object's event
 * handlers.
 */
#include "framework/layout/ScreenOptimization.hpp"

#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/EventSystem.hpp"

void ScreenOptimization::Start() {
    for (const auto& action : Event) {
        // Empty entries are skipped, since calling one would throw.
        if (action) {
            action();
        }
    }
    using engine::ui::EventSystem;
    // Added before the events are sent, so that the object has a handler to receive them; removed
    // again after the last one.
    auto* button = gameObject()->AddComponent<engine::ui::Button>();
    engine::ui::PointerEventData data;
    // The submit handler takes the base event type, so the same data is passed through a base
    // reference.
    engine::ui::BaseEventData& base = data;
    EventSystem::Execute(gameObject(), data, &engine::ui::IPointerEnterHandler::OnPointerEnter);
    EventSystem::Execute(gameObject(), base, &engine::ui::ISubmitHandler::OnSubmit);
    EventSystem::Execute(gameObject(), data, &engine::ui::IPointerDownHandler::OnPointerDown);
    EventSystem::Execute(gameObject(), data, &engine::ui::IPointerUpHandler::OnPointerUp);
    engine::Object::Destroy(button);
}
