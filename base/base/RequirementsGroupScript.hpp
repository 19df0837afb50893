#pragma once
// What a level-up still needs: the owned and needed WOOD and ORE, and the building to build first.
#include "core/records/RequieredBuildingView.hpp"
#include "core/records/StuffKitView.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/ui/Label.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"

#include <string>

namespace engine {
template <class T>
class FieldList;
}

class RequirementsGroupScript : public engine::Component {
public:
    static constexpr const char* REQUIREMENT_KEY = "HERO_BUILDING_REQUIREMENT";

    engine::Ref<engine::ui::Label> woodAmountText;
    engine::Ref<ComponentSpriteScript> woodComponent;
    engine::Ref<engine::ui::Label> oreAmountText;
    engine::Ref<ComponentSpriteScript> oreComponent;
    engine::Ref<engine::SceneObject> buildingGroup;
    engine::Ref<ComponentSpriteScript> buildingComponent;
    engine::Ref<engine::ui::Label> buildingNameText;

    // In the kit each stuff's max carries the owned amount. No building (nullptr, or one without a
    // picture) hides the building group.
    void InitItems(const StuffKitView& stuffKit, const RequieredBuildingView* buildingView);

    std::string TypeName() const override { return "RequirementsGroupScript"; }
    static void DescribeFields(engine::FieldList<RequirementsGroupScript>& f);
};
