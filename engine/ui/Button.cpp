/*
 * Routes primary-button clicks and submit events through Press, which runs onClick only while the
 * button is active, enabled and interactable.
 */
#include "engine/ui/Button.hpp"

#include "engine/templates/FieldList.hpp"

namespace engine::ui {

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerEventData::InputButton::LEFT) {
        return;
    }
    Press();
}

void Button::OnSubmit(BaseEventData&) {
    Press();
}

void Button::DescribeFields(FieldList<Button>& f) {
    f.Inherit<Selectable>();
}

}  // namespace engine::ui
