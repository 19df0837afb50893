/*
 * Drives a two-state switch whose click handler, slider and sprites are kept in step. InitItems
 * places the switch silently, and Toggle flips it on a click; both go through Apply, which chooses
 * the sprites and reports the value to the owner's action.
 */
#include "progression/account/SettingsGroupScript.hpp"

#include "engine/templates/FieldList.hpp"

namespace Settings {

void SettingsGroupScript::DescribeFields(engine::FieldList<SettingsGroupScript>& f) {
    using S = SettingsGroupScript;
    f.Field("slider", &S::slider)
        .Field("enabledHandle", &S::enabledHandle)
        .Field("disabledHandle", &S::disabledHandle)
        .Field("handleImage", &S::handleImage)
        .Field("mainIconImage", &S::mainIconImage)
        .Field("mainEnabledSprite", &S::mainEnabledSprite)
        .Field("mainDisabledSprite", &S::mainDisabledSprite)
        .Field("handleBtn", &S::handleBtn);
}

void SettingsGroupScript::InitItems(std::function<void(float)> action, float initValue) {
    onValueChanged = std::move(action);
    if (slider) {
        slider->SetValue(initValue, engine::ui::Notify::No);
    }
    Apply(initValue);
    // Set after the first Apply, so the starting value changes the sprites but is not reported to
    // the action as if the user had chosen it.
    inited = true;
    if (handleBtn) {
        handleBtn->SetOnClick([this] { Toggle(); });
    }
}

void SettingsGroupScript::Toggle() {
    // Anything below 1 counts as off: 0 or 0.4 goes to 1, and 1 goes to 0.
    const float next = value() >= 1 ? 0.0F : 1.0F;
    if (slider) {
        slider->SetNormalizedValue(next, engine::ui::Notify::No);
    }
    // The slider was moved with Notify::No, so this call is what delivers the new value to the
    // action, once per click.
    Apply(next);
}

void SettingsGroupScript::Apply(float v) {
    const auto show = [](engine::ui::Image* image, const std::shared_ptr<engine::Sprite>& sprite, bool native) {
        // A missing image or sprite leaves the current picture alone, which is how the optional
        // disabled icon works.
        if (image != nullptr && sprite) {
            image->SetSprite(sprite);
            if (native) {
                image->SetNativeSize();
            }
        }
    };
    if (v <= 0) {
        show(handleImage.Get(), disabledHandle, false);
        show(mainIconImage.Get(), mainDisabledSprite, true);
    } else if (v >= 1) {
        show(handleImage.Get(), enabledHandle, false);
        show(mainIconImage.Get(), mainEnabledSprite, true);
    }
    if (inited && onValueChanged) {
        onValueChanged(v);
    }
}

}  // namespace Settings
