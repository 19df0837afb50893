#pragma once
// The equipment roll (ROLL_EQUIP): the worn item and the drawn one with their stats; keeping the worn one
// (with its compensation) or taking the new one is sent, and the hero info window comes back detailing the
// chosen item.
#include "base/hero/SelectEquipItemPopupView.hpp"
#include "base/hero/TalentAndEquipItemScript.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/Template.hpp"
#include "engine/ui/Label.hpp"
#include "framework/popups/Popup.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <memory>
#include <string>

namespace engine {
template <class T>
class FieldList;
}

namespace Hero {

class SelectEquipItemPopupScript : public Popup<SelectEquipItemPopupView> {
public:
    engine::Ref<TalentAndEquipItemScript> currentItemScript;
    engine::Ref<TalentAndEquipItemScript> newItemScript;
    engine::Ref<engine::SceneObject> currentInfoTransform;
    engine::Ref<engine::SceneObject> newInfoTransform;
    // Carries StatInfoItemScript.
    std::shared_ptr<engine::Template> infoPrefab;
    engine::Ref<SingleActionButton> currentButton;
    engine::Ref<SingleActionButton> newButton;
    engine::Ref<SingleActionButton> closeBtn;
    engine::Ref<SingleActionButton> parentBtn;
    engine::Ref<engine::ui::Label> currentBtnPriceText;

    using Popup::InitItems;
    void InitItems(const std::shared_ptr<SelectEquipItemPopupView>& view) override;
    // Sends the choice, stores the detail request for the hero window and closes.
    void Choose(bool takeNew);

    std::string TypeName() const override { return "Hero::SelectEquipItemPopupScript"; }
    static void DescribeFields(engine::FieldList<SelectEquipItemPopupScript>& f);
};

}  // namespace Hero
