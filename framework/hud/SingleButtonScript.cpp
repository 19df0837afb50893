/*
 * Binds the button on the same object once, in Awake, so the template fields must be filled in
 * before then.
 */
#include "framework/hud/SingleButtonScript.hpp"

#include "engine/templates/FieldList.hpp"
#include "framework/widgets/SingleActionButton.hpp"

namespace UI {

void SingleButtonScript::DescribeFields(engine::FieldList<SingleButtonScript>& f) {
    f.Field("buttonType", &SingleButtonScript::buttonType)
        .Field("defaultValue", &SingleButtonScript::defaultValue);
}

void SingleButtonScript::Awake() {
    auto* button = gameObject()->GetComponent<SingleActionButton>();
    // An empty default value selects the overload without an argument instead of passing an empty
    // string along.
    if (defaultValue.empty()) {
        UIButtonsScript::GetButtonAction(buttonType, button);
    } else {
        UIButtonsScript::GetButtonAction(buttonType, defaultValue, button);
    }
}

}  // namespace UI
