#pragma once
// Registers the UI canvas components under the type names templates use ("UI::Image", "UI::Text", ...)
// and the 2D world's ("World2D::Camera", "World2D::SpriteRenderer"). Idempotent; call once at start-up
// before templates are read.
namespace engine::ui {

class UiComponentTypes {
public:
    static void Register();
};

}  // namespace engine::ui
