/*
 * Holds an on/off state, shows it by fading a graphic, and keeps it in step with an optional
 * group. Clicks and submits go through InternalToggle to SetIsOn, which can refuse a switch-off
 * and tells the group about a switch-on. registered_ records whether the group's list holds this
 * toggle, and follows enabling, disabling and group changes.
 */
#include "engine/ui/Toggle.hpp"

#include "engine/templates/FieldList.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/ToggleGroup.hpp"

namespace engine::ui {

void Toggle::SetIsOn(bool value, Notify notify) {
    if (isOn_ == value) {
        return;
    }
    ToggleGroup* g = group_.Get();
    // The last toggle on in a group that needs one stays on.
    if (!value && g && g->isActiveAndEnabled() && !g->allowSwitchOff() && isActiveAndEnabled()) {
        bool anotherOn = false;
        for (Toggle* t : g->toggles()) {
            anotherOn = anotherOn || (t != this && t->isOn_);
        }
        if (!anotherOn) {
            return;
        }
    }
    // Stored before the group is told. The group then switches the others off, so their events
    // come before this toggle's own.
    isOn_ = value;
    if (value && g && isActiveAndEnabled()) {
        g->NotifyToggleOn(this, notify);
    }
    UpdateGraphic();
    if (notify == Notify::Yes) {
        onValueChanged.Invoke(isOn_);
    }
}

void Toggle::SetGroup(ToggleGroup* group) {
    // Leaves the old group before group_ is overwritten, since the old pointer is lost afterwards.
    if (ToggleGroup* old = group_.Get(); old && registered_) {
        old->UnregisterToggle(this);
        registered_ = false;
    }
    group_ = group;
    if (group && isActiveAndEnabled()) {
        group->RegisterToggle(this);
        registered_ = true;
        // Joining while on switches off the other toggles that are on in the new group.
        if (isOn_) {
            group->NotifyToggleOn(this);
        }
    }
}

void Toggle::SetGraphic(Graphic* graphic) {
    graphic_ = graphic;
    UpdateGraphic();
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic_.Get()) {
        g->SetFadeAlpha(isOn_ ? 1.0f : 0.0f);
    }
}

void Toggle::InternalToggle() {
    if (!isActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    SetIsOn(!isOn_);
}

void Toggle::OnPointerClick(PointerEventData& data) {
    if (data.button == PointerEventData::InputButton::LEFT) {
        InternalToggle();
    }
}

void Toggle::OnSubmit(BaseEventData&) {
    InternalToggle();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // The flag avoids a second registration when SetGroup already made one.
    if (ToggleGroup* g = group_.Get(); g && !registered_) {
        g->RegisterToggle(this);
        registered_ = true;
    }
    UpdateGraphic();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group_.Get(); g && registered_) {
        g->UnregisterToggle(this);
    }
    // Cleared even if the group no longer resolves, so the next enable can register again.
    registered_ = false;
    Selectable::OnDisable();
}

void Toggle::DescribeFields(FieldList<Toggle>& f) {
    f.Inherit<Selectable>()
        .Field("isOn", &Toggle::isOn_)
        .Field("group", &Toggle::group_)
        .Field("graphic", &Toggle::graphic_);
}

}  // namespace engine::ui
