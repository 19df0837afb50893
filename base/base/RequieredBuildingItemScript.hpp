#pragma once
// A building the player must build first: its picture, its name with the level and, when the template
// has one, a button that opens that building's upgrade popup.
#include "core/records/RequieredBuildingView.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/ui/Label.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/widgets/SingleActionButton.hpp"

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

    void InitItems(const RequieredBuildingView& view, bool newLine);

    std::string TypeName() const override { return "RequieredBuildingItemScript"; }
    static void DescribeFields(engine::FieldList<RequieredBuildingItemScript>& f);
};
