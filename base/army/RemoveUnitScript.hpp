#pragma once
// The dismiss popup (REMOVE_UNIT): a slider of how many units of one kind to dismiss and how many remain.
#include "base/army/RemoveUnitView.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/ui/Slider.hpp"
#include "framework/popups/Popup.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
template <class T>
class FieldList;
}

namespace Army {

class RemoveUnitScript : public Popup<RemoveUnitView> {
public:
    engine::Ref<ComponentSpriteScript> unitImage;
    engine::Ref<engine::ui::Slider> progress;
    engine::Ref<AbstractText> progressCounter;
    engine::Ref<AbstractText> leftUnitsTip;
    std::string leftUnitsTipTemplate = "(Останется {0})";
    engine::Ref<SingleActionButton> confirmButton;
    engine::Ref<SingleActionButton> closeButton;
    // The dimmed background.
    engine::Ref<SingleActionButton> parentButton;
    std::int32_t unitId = 0;
    ARMY_TYPE armyType = ARMY_TYPE::OFFENCE;
    std::int32_t currentValue = 0;
    std::int32_t maxValue = 0;
    std::int32_t leftValue = 0;

    void Awake() override;

    using Popup::InitItems;
    void InitItems(const std::shared_ptr<RemoveUnitView>& view) override;
    using Popup::ClosePopup;
    // Once: a second close in the same frame would take the next popup.
    void ClosePopup() override;
    void OnValueChanged(float value);
    // Dismisses the chosen units and asks for the army window with the new numbers.
    void RemoveUnit();

    // Fewer than 5 characters as they are, longer ones as their first 2 followed by "..".
    static std::string ShortenDigits(const std::string& digits);

    std::string TypeName() const override { return "Army::RemoveUnitScript"; }
    static void DescribeFields(engine::FieldList<RemoveUnitScript>& f);

private:
    bool closed_ = false;
    void ShowValues();
};

}  // namespace Army
