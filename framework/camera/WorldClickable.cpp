/*
 * Turns pointer events on a collider into a click, with mouseDown as the pending press that the
 * handlers share. OnMouseDown sets it and starts WatchMove, which clears it once the finger has
 * travelled too far. OnMouseUpAsButton runs the actions while it is still set, so it has to arrive
 * before OnMouseUp, which clears the flag.
 */
#include "framework/camera/WorldClickable.hpp"

#include "engine/input/Input.hpp"
#include "engine/ui/EventSystem.hpp"
#include "framework/popups/PopupParent.hpp"

#include <cmath>

void WorldClickable::Awake() {
    img = gameObject()->GetComponent<engine::SpriteRenderer>();
    col = gameObject()->GetComponent<engine::PolygonCollider2D>();
    if (auto* collider = col.Get()) {
        collider->SetIsTrigger(true);
    }
}

void WorldClickable::SetOnClick(std::function<void()> action, std::optional<engine::Color> defaultColor_,
                                std::optional<engine::Color> pressedColor_) {
    onClickAction = std::move(action);
    // With no default given, the sprite's present colour becomes the resting one, so call this
    // while the sprite is not tinted by a press. If img is unset, white is taken.
    defaultColor = defaultColor_ ? *defaultColor_ : GetClickableColor();
    pressedColor = pressedColor_ ? *pressedColor_ : DEFAULT_PRESSED;
}

void WorldClickable::InvokeClickAction() {
    if (onClickAction) {
        onClickAction();
    }
}

engine::Color WorldClickable::GetClickableColor() const {
    const auto* renderer = img.Get();
    return renderer != nullptr ? renderer->color() : engine::Color::White();
}

std::shared_ptr<engine::Sprite> WorldClickable::GetClickableSprite() const {
    const auto* renderer = img.Get();
    return renderer != nullptr ? renderer->sprite() : nullptr;
}

bool WorldClickable::PopupHostBusy() {
    const auto* host = PopupParent::Current();
    return host != nullptr && !host->IsEmpty();
}

bool WorldClickable::HostsBusy() {
    // The hook may not be installed, and calling an empty std::function throws, so it is tested
    // first.
    return PopupHostBusy() || (isTutorialHostBusy && isTutorialHostBusy());
}

bool WorldClickable::SelectionElsewhere() const {
    const auto* selected = engine::ui::EventSystem::currentSelectedGameObject();
    return selected != nullptr && selected != gameObject();
}

void WorldClickable::Tint(engine::Color color) {
    if (auto* renderer = img.Get()) {
        renderer->SetColor(color);
    }
}

void WorldClickable::OnMouseDown() {
    if (blockClick || HostsBusy() || SelectionElsewhere()) {
        return;
    }
    Tint(pressedColor);
    mouseDown = true;
    // A watcher left from an earlier press would see mouseDown set again and measure from its old
    // start point.
    watch_.Stop();
    const engine::Vec2 start = engine::Input::touchCount() > 0 ? engine::Input::GetTouch(0).position
                                                               : engine::Input::mousePosition();
    watch_ = StartTask(WatchMove(start));
}

engine::Task WorldClickable::WatchMove(engine::Vec2 start) {
    while (mouseDown) {
        co_await engine::EndOfFrame{};
        // Without a touch there is no distance to check, as with a mouse; the loop then just waits
        // for mouseDown to clear.
        if (!mouseDown || engine::Input::touchCount() == 0) {
            continue;
        }
        const engine::Vec2 now = engine::Input::GetTouch(0).position;
        // A move of (3, 4) is exactly 5 pixels and keeps the press; (4, 4) is about 5.7 and
        // cancels it.
        if (std::hypot(now.x - start.x, now.y - start.y) > MOVE_CANCEL_PIXELS) {
            mouseDown = false;
            Tint(defaultColor);
        }
    }
}

void WorldClickable::OnMouseUpAsButton() {
    if (blockClick || SelectionElsewhere()) {
        return;
    }
    // A popup that appeared during the press swallows the click. The flag is cleared before the
    // actions run, so one press can't fire them twice.
    if (mouseDown && !PopupHostBusy()) {
        mouseDown = false;
        if (onClickAction) {
            onClickAction();
        }
        if (additionalAction) {
            additionalAction();
        }
    }
    Tint(defaultColor);
}

void WorldClickable::OnMouseUp() {
    if (blockClick || SelectionElsewhere()) {
        return;
    }
    mouseDown = false;
}

void WorldClickable::OnMouseExit() {
    if (!blockClick) {
        // Only the tint goes; the press stays pending.
        Tint(defaultColor);
    }
}
