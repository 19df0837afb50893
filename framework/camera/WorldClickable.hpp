#pragma once
// A map sprite that acts as a button: a press tints it, a release on it runs its action, and a finger that
// moves more than a few pixels (the start of a pan) cancels the press. Presses are ignored while a popup
// or a tutorial template is shown or loading, and while another UI control holds the selection.
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Math.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/Task.hpp"
#include "engine/world2d/Collider2D.hpp"
#include "engine/world2d/PolygonCollider2D.hpp"
#include "engine/world2d/SpriteRenderer.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class WorldClickable : public engine::Component, public engine::IColliderPointerHandler {
public:
    static constexpr float MOVE_CANCEL_PIXELS = 5.0f;
    static constexpr engine::Color DEFAULT_PRESSED{0.78125f, 0.78125f, 0.78125f, 1.0f};

    // Whether the tutorial host shows or loads a template; the tutorial engine installs it.
    static inline std::function<bool()> isTutorialHostBusy;

    engine::Ref<engine::SpriteRenderer> img;
    engine::Ref<engine::PolygonCollider2D> col;
    std::function<void()> onClickAction;
    std::function<void()> additionalAction;
    engine::Color defaultColor = engine::Color::White();
    engine::Color pressedColor = engine::Color::White();
    bool mouseDown = false;
    bool blockClick = false;

    void SetOnClick(std::function<void()> action, std::optional<engine::Color> defaultColor = std::nullopt,
                    std::optional<engine::Color> pressedColor = std::nullopt);
    void SetInteractable(bool interactable) { blockClick = !interactable; }
    void SetAdditionalOnClickAction(std::function<void()> act) { additionalAction = std::move(act); }
    void InvokeClickAction();
    engine::Color GetClickableColor() const;
    std::shared_ptr<engine::Sprite> GetClickableSprite() const;
    void SetDestroyOtherOnCollisionEnabled(bool destroy) { destroyOtherOnCollision_ = destroy; }
    bool IsDestroyOtherCollisionEnabled() const { return destroyOtherOnCollision_; }

    void Awake() override;
    void OnMouseDown() override;
    void OnMouseUpAsButton() override;
    void OnMouseUp() override;
    void OnMouseExit() override;

    std::string TypeName() const override { return "WorldClickable"; }

private:
    // A popup or a tutorial template is on show or loading.
    static bool HostsBusy();
    static bool PopupHostBusy();
    // Another UI control holds the selection.
    bool SelectionElsewhere() const;
    void Tint(engine::Color color);
    engine::Task WatchMove(engine::Vec2 start);

    bool destroyOtherOnCollision_ = true;
    engine::TaskHandle watch_;
};
