/*
 * Turns pointer, selection and enable events into one visual state and shows it on a target
 * graphic as a tint or an override sprite. The event handlers set flags and then call UpdateState,
 * which picks the state by priority and calls ApplyState only when the state changed or applied_
 * is false. Clearing applied_ is therefore the way to force a repaint while the state stays the
 * same.
 */
#include "engine/ui/Selectable.hpp"

#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine::ui {

void Selectable::SetInteractable(bool value) {
    if (interactable_ == value) {
        return;
    }
    interactable_ = value;
    // Only this object's own selection is cleared, so switching off one control does not deselect
    // another. interactable_ is already false here, so a state update set off by the deselection
    // sees the disabled state.
    if (!value && EventSystem::currentSelectedGameObject() == gameObject()) {
        EventSystem::SetSelectedGameObject(nullptr);
    }
    UpdateState();
}

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

Graphic* Selectable::targetGraphic() const {
    // An explicit graphic wins; otherwise the component lookup runs again on every call, as its
    // result is not stored.
    if (Graphic* g = targetGraphic_.Get()) {
        return g;
    }
    return GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    // The outgoing graphic goes back to white, or it would keep the tint of the last state. The
    // getter is used so that a graphic found by the fallback lookup is reset too.
    if (Graphic* old = targetGraphic(); old && old != graphic) {
        old->SetTransitionTint(Color::White());
    }
    targetGraphic_ = graphic;
    // The new graphic has not been painted yet, so the update must run even if the state is
    // unchanged.
    applied_ = false;
    UpdateState();
}

Image* Selectable::image() const {
    return dynamic_cast<Image*>(targetGraphic());
}

void Selectable::Select() {
    EventSystem::SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& data) {
    if (data.button != PointerEventData::InputButton::LEFT) {
        return;
    }
    if (IsInteractable()) {
        Select();
    }
    // The press is recorded even when the control is not interactable. The state stays DISABLED
    // then, and becomes PRESSED if the control turns interactable while the button is still held
    // inside.
    pointerDown_ = true;
    UpdateState();
}

void Selectable::OnPointerUp(PointerEventData& data) {
    if (data.button != PointerEventData::InputButton::LEFT) {
        return;
    }
    pointerDown_ = false;
    UpdateState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    UpdateState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    UpdateState();
}

void Selectable::OnSelect(BaseEventData&) {
    selected_ = true;
    UpdateState();
}

void Selectable::OnDeselect(BaseEventData&) {
    selected_ = false;
    UpdateState();
}

void Selectable::OnEnable() {
    applied_ = false;
    UpdateState();
}

void Selectable::OnDisable() {
    pointerDown_ = false;
    pointerInside_ = false;
    // Applied directly, because UpdateState would choose DISABLED for an inactive component.
    // applied_ is then cleared so that the next UpdateState paints again.
    ApplyState(SelectionState::NORMAL);
    applied_ = false;
}

void Selectable::LateUpdate() {
    // Canvas groups change interactability without telling their selectables.
    UpdateState();
}

// The order of the tests is the priority: disabled, pressed, selected, highlighted, normal. A
// press needs the pointer inside as well, so holding the button and sliding off a selected control
// shows SELECTED, and sliding back shows PRESSED.
void Selectable::UpdateState() {
    SelectionState s = SelectionState::NORMAL;
    if (!IsInteractable()) {
        s = SelectionState::DISABLED;
    } else if (pointerDown_ && pointerInside_) {
        s = SelectionState::PRESSED;
    } else if (selected_) {
        s = SelectionState::SELECTED;
    } else if (pointerInside_) {
        s = SelectionState::HIGHLIGHTED;
    }
    // LateUpdate comes through here too, so this test keeps the graphic from being set again when
    // nothing changed.
    if (s != state_ || !applied_) {
        state_ = s;
        ApplyState(s);
        applied_ = true;
    }
}

void Selectable::ApplyState(SelectionState state) {
    Graphic* g = targetGraphic();
    if (!g) {
        return;
    }
    if (transition_ == Transition::COLOR_TINT) {
        Color c = colors_.normalColor;
        switch (state) {
            case SelectionState::HIGHLIGHTED:
                c = colors_.highlightedColor;
                break;
            case SelectionState::PRESSED:
                c = colors_.pressedColor;
                break;
            case SelectionState::SELECTED:
                c = colors_.selectedColor;
                break;
            case SelectionState::DISABLED:
                c = colors_.disabledColor;
                break;
            case SelectionState::NORMAL:
                break;
        }
        // The multiplier scales alpha along with the colour and nothing is clamped here: the
        // default disabled alpha of 0.5 with a multiplier of 2 becomes 1.
        const float k = colors_.colorMultiplier;
        g->SetTransitionTint({c.r * k, c.g * k, c.b * k, c.a * k});
    } else if (transition_ == Transition::SPRITE_SWAP) {
        // A sprite swap needs an image; for other graphics this transition does nothing.
        if (auto* img = dynamic_cast<Image*>(g)) {
            std::shared_ptr<Sprite> s;
            switch (state) {
                case SelectionState::HIGHLIGHTED:
                    s = spriteState_.highlightedSprite;
                    break;
                case SelectionState::PRESSED:
                    s = spriteState_.pressedSprite;
                    break;
                case SelectionState::SELECTED:
                    s = spriteState_.selectedSprite;
                    break;
                case SelectionState::DISABLED:
                    s = spriteState_.disabledSprite;
                    break;
                // NORMAL leaves the pointer empty, so no override sprite is passed on and one from
                // an earlier state is replaced.
                case SelectionState::NORMAL:
                    break;
            }
            img->SetOverrideSprite(std::move(s));
        }
    }
}

void Selectable::DescribeFields(FieldList<Selectable>& f) {
    // Colours and sprites go through setters because a member pointer cannot name a field nested
    // inside colors_ or spriteState_.
    f.Field("interactable", &Selectable::interactable_)
        .Field("transition", &Selectable::transition_)
        .Field("normalColor", &Selectable::SetNormalColor)
        .Field("highlightedColor", &Selectable::SetHighlightedColor)
        .Field("pressedColor", &Selectable::SetPressedColor)
        .Field("selectedColor", &Selectable::SetSelectedColor)
        .Field("disabledColor", &Selectable::SetDisabledColor)
        .Field("colorMultiplier", &Selectable::SetColorMultiplier)
        .Field("targetGraphic", &Selectable::targetGraphic_)
        .Field("highlightedSprite", &Selectable::SetHighlightedSprite)
        .Field("pressedSprite", &Selectable::SetPressedSprite)
        .Field("selectedSprite", &Selectable::SetSelectedSprite)
        .Field("disabledSprite", &Selectable::SetDisabledSprite);
}

}  // namespace engine::ui
