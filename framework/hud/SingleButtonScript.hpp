#pragma once
// A HUD button's binding: its SingleActionButton gets the action of buttonType (with defaultValue as the
// argument when one is set) when the component is created.
#include "engine/runtime/Component.hpp"
#include "framework/hud/UIButtonsScript.hpp"

#include <string>

namespace engine {
template <class T>
class FieldList;
}

namespace UI {

class SingleButtonScript : public engine::Component {
public:
    UIButtonsScript::BUTTON_TYPE buttonType = UIButtonsScript::BUTTON_TYPE::UNKNOWN;
    std::string defaultValue;

    void Awake() override;

    std::string TypeName() const override { return "UI::SingleButtonScript"; }
    static void DescribeFields(engine::FieldList<SingleButtonScript>& f);
};

}  // namespace UI
