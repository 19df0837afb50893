#pragma once
// The hero academy (GET_TRAINING_HERO_INFO): its training cells, buying one more cell, the information
// panel and the finish-now confirmation a training cell asks for.
#include "base/hero/TrainHeroCellView.hpp"
#include "base/hero/TrainHeroPopupView.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/Template.hpp"
#include "engine/ui/Label.hpp"
#include "framework/popups/Popup.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <memory>
#include <string>

namespace engine {
template <class T>
class FieldList;
}

namespace Hero {

class TrainHeroPopupScript : public Popup<TrainHeroPopupView> {
public:
    engine::Ref<engine::ui::Label> headerText;
    engine::Ref<engine::ui::Label> slotPriceText;
    engine::Ref<ComponentSpriteScript> slotPriceComponent;
    engine::Ref<engine::ui::Label> instantGroupPriceText;
    engine::Ref<ComponentSpriteScript> instantGroupPriceComponent;
    engine::Ref<SingleActionButton> closeBtn;
    engine::Ref<SingleActionButton> parentBtn;
    engine::Ref<SingleActionButton> buySlotBtn;
    engine::Ref<engine::SceneObject> container;
    // Carries TrainHeroCellScript.
    std::shared_ptr<engine::Template> itemPrefab;
    engine::Ref<SingleActionButton> infoBtn;
    // The information panel is this button's object.
    engine::Ref<SingleActionButton> closeInfoBtn;
    engine::Ref<engine::SceneObject> instantGroup;
    engine::Ref<SingleActionButton> instantGroupYesBtn;
    engine::Ref<SingleActionButton> instantGroupNoBtn;
    engine::Ref<SingleActionButton> instantGroupCloseBtn;

    void Awake() override;
    using Popup::InitItems;
    void InitItems(const std::shared_ptr<TrainHeroPopupView>& view) override;
    // Listener of "InstantTrainHero".
    void ShowInstantGroup(const TrainHeroCellView& cell);

    std::string TypeName() const override { return "Hero::TrainHeroPopupScript"; }
    static void DescribeFields(engine::FieldList<TrainHeroPopupScript>& f);
};

}  // namespace Hero
