#pragma once
// One strong point, weak point or property slot of the hire popup.
#include "engine/runtime/Object.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/text/AbstractText.hpp"

#include <string>

namespace engine {
template <class T>
class FieldList;
}

namespace Army {

class ArmyUnitProp : public engine::Component {
public:
    engine::Ref<ComponentSpriteScript> icon;
    engine::Ref<AbstractText> name;
    engine::Ref<AbstractText> value;

    // An empty address leaves the slot's icon as it is.
    void Init(const std::string& nameText, const std::string& valueText, const std::string& imageUrl);

    std::string TypeName() const override { return "Army::ArmyUnitProp"; }
    static void DescribeFields(engine::FieldList<ArmyUnitProp>& f);
};

}  // namespace Army
