#pragma once
// The hire popup (SINGLE_ARMY_UNIT): the unit with its strong and weak points and properties, a slider of
// how many to hire with their price and training time, or why none can be hired. Closing it brings the army
// window back.
#include "base/army/ArmyUnitProp.hpp"
#include "base/army/SingleArmyUnitHire.hpp"
#include "base/army/SingleArmyUnitView.hpp"
#include "base/army/UnitCost.hpp"
#include "base/army/UnitPropType.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/ui/Slider.hpp"
#include "framework/popups/Popup.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
template <class T>
class FieldList;
}

namespace Army {

class SingleArmyUnitScript : public Popup<SingleArmyUnitView> {
public:
    struct SingleArmyUnitProp {
        UNIT_PROP_TYPE type = UNIT_PROP_TYPE::HEALTH;
        engine::Ref<ArmyUnitProp> prop;
    };

    static constexpr const char* actionName = "UpdateSingleArmyUnit";
    // The shop's tab of resources.
    static constexpr std::int32_t SHOP_RESOURCES_TAB = 2;

    engine::Ref<AbstractText> unitName;
    engine::Ref<ComponentSpriteScript> unitImage;
    std::vector<engine::Ref<ArmyUnitProp>> great;
    std::vector<engine::Ref<ArmyUnitProp>> bad;
    std::vector<SingleArmyUnitProp> unitProp;
    std::map<UNIT_PROP_TYPE, engine::Ref<ArmyUnitProp>> unitProperties;
    std::vector<engine::Ref<UnitCost>> unitCost;
    engine::Ref<engine::SceneObject> hireContent;
    engine::Ref<engine::ui::Slider> slider;
    engine::Ref<AbstractText> counter;
    engine::Ref<AbstractText> timer;
    engine::Ref<SingleArmyUnitHire> hire;
    engine::Ref<engine::SceneObject> errorContent;
    engine::Ref<engine::SceneObject> armyFullError;
    engine::Ref<engine::SceneObject> armyResourcesError;
    engine::Ref<SingleActionButton> buyResourcesButton;
    engine::Ref<SingleActionButton> closeButton;
    // The dimmed background.
    engine::Ref<SingleActionButton> parentButton;

    StuffKitView cost;
    std::int64_t time = 0;
    std::int32_t amount = 0;
    std::int32_t max = 0;
    ARMY_TYPE armyType = ARMY_TYPE::OFFENCE;
    std::int32_t unitId = 0;

    void Awake() override;

    using Popup::InitItems;
    void InitItems(const std::shared_ptr<SingleArmyUnitView>& view) override;
    void OnValueChanged(float value);
    void HireUnits();
    void BuyResources();
    using Popup::ClosePopup;
    // Closes and asks for the army window again.
    void ClosePopup() override;

    std::string TypeName() const override { return "Army::SingleArmyUnitScript"; }
    static void DescribeFields(engine::FieldList<SingleArmyUnitScript>& f);

private:
    void ShowPoints(const std::vector<engine::Ref<ArmyUnitProp>>& slots,
                    const std::vector<ArmyUnitPropView>& points, const char* what);
    void ShowProperties(const std::map<std::string, ArmyUnitPropView>& properties);
    void ShowCost();
    void ShowError(TRAINING_ERROR error);

    bool closed_ = false;
};

}  // namespace Army
