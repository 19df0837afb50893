/*
 * Compares the toggle's state before and after the base class handles a click or a submit, and
 * passes the new state to the listener only if that input changed it, so an ignored input stays
 * silent.
 */
#include "world/actions/AttackToggleScript.hpp"

#include "engine/templates/FieldList.hpp"

void AttackToggleScript::DescribeFields(engine::FieldList<AttackToggleScript>& f) {
    f.Inherit<engine::ui::Toggle>();
}

void AttackToggleScript::OnPointerClick(engine::ui::PointerEventData& data) {
    const bool before = isOn();
    Toggle::OnPointerClick(data);
    if (isOn() != before) {
        Tell();
    }
}

void AttackToggleScript::OnSubmit(engine::ui::BaseEventData& data) {
    const bool before = isOn();
    Toggle::OnSubmit(data);
    if (isOn() != before) {
        Tell();
    }
}

void AttackToggleScript::Tell() {
    if (listener) {
        listener(isOn());
    }
}
