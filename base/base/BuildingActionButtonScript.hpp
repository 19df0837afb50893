#pragma once
// One round button of a building's radial menu: the cell's description and the request of its action.
#include "base/base/BuildingActionsButtonView.hpp"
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

class BuildingActionButtonScript : public engine::Component {
public:
    engine::Ref<SingleActionButton> buttonComponent;
    engine::Ref<engine::ui::Label> textComponent;
    engine::Ref<ComponentSpriteScript> imageComponent;

    // Shows desc and binds the action's request, which first closes the menu.
    void InitItems(const BuildingActionsButtonView& view, std::int32_t cellId, std::int32_t buildId,
                   const std::string& desc, std::function<void()> closeRadialMenuAction);

    std::string TypeName() const override { return "BuildingActionButtonScript"; }
    static void DescribeFields(engine::FieldList<BuildingActionButtonScript>& f);
};
