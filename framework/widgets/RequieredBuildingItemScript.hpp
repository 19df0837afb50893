#pragma once
// A building the player must build first: its picture, its name with the level and, when the template
// has one, a button that asks for that building's upgrade popup.
#include "core/records/RequieredBuildingView.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/ui/Label.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
template <class T>
class FieldList;
}

class RequieredBuildingItemScript : public engine::Component {
public:
    engine::Ref<ComponentSpriteScript> spriteComponent;
    engine::Ref<engine::ui::Label> textComponent;
    // Optional.
    engine::Ref<SingleActionButton> goOverBtn;

    // goOver gets the building's cell when the button is pressed (the caller's request for its upgrade
    // popup); an empty one leaves the button unbound.
    void InitItems(const RequieredBuildingView& view, bool newLine,
                   std::function<void(std::int32_t cell)> goOver);

    std::string TypeName() const override { return "RequieredBuildingItemScript"; }
    static void DescribeFields(engine::FieldList<RequieredBuildingItemScript>& f);
};
