#pragma once
// A row of the army window: one unit kind the army holds, with its dismiss button.
#include "core/records/ArmyUnitView.hpp"
#include "engine/runtime/Object.hpp"
#include "framework/layout/AbstractInitItems.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <cstdint>
#include <string>

namespace engine {
template <class T>
class FieldList;
}

namespace Army {

class ArmyUnit : public AbstractInitItems<ArmyUnitView> {
public:
    engine::Ref<ComponentSpriteScript> image;
    engine::Ref<AbstractText> text;
    engine::Ref<SingleActionButton> deleteButton;
    std::int32_t unitId = 0;
    ARMY_TYPE armyType = ARMY_TYPE::OFFENCE;

    void Awake() override;
    void InitItems(ArmyUnitView view) override;
    int GetItemId() override { return unitId; }
    // Asks for the dismiss popup of this unit kind.
    void GetRemoveUnit();

    std::string TypeName() const override { return "Army::ArmyUnit"; }
    static void DescribeFields(engine::FieldList<ArmyUnit>& f);

private:
    bool removable_ = false;
};

}  // namespace Army
