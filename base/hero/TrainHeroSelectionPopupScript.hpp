#pragma once
// The academy's hero choice for a free cell (GET_TRAIN_SELECION_INFO): one row per hero, the first one
// selected; the start button trains the selected hero when its level allows.
#include "base/hero/TrainHeroSelectionItemScript.hpp"
#include "base/hero/TrainHeroSelectionPopupView.hpp"
#include "engine/runtime/Math.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/Template.hpp"
#include "engine/ui/Label.hpp"
#include "framework/popups/Popup.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <memory>
#include <string>
#include <vector>

namespace engine {
template <class T>
class FieldList;
}

namespace Hero {

class TrainHeroSelectionPopupScript : public Popup<TrainHeroSelectionPopupView> {
public:
    engine::Ref<SingleActionButton> closeBtn;
    engine::Ref<SingleActionButton> parentBtn;
    engine::Ref<SingleActionButton> startTrainingBtn;
    engine::Ref<engine::ui::Label> startTrainingBtnText;
    // Font assets of the button text.
    std::string availableAsset;
    std::string unavailableAsset;
    engine::Color availableColor = engine::Color::White();
    engine::Color unavailableColor{0.6f, 0.6f, 0.6f, 1.0f};
    engine::Ref<engine::SceneObject> container;
    // Carries TrainHeroSelectionItemScript.
    std::shared_ptr<engine::Template> itemPrefab;
    engine::Ref<engine::SceneObject> emptyHeroesGO;

    std::vector<engine::Ref<TrainHeroSelectionItemScript>> items;
    engine::Ref<TrainHeroSelectionItemScript> currentSelected;

    using Popup::InitItems;
    void InitItems(const std::shared_ptr<TrainHeroSelectionPopupView>& view) override;
    void Select(TrainHeroSelectionItemScript* item);
    void StartTraining();

    std::string TypeName() const override { return "Hero::TrainHeroSelectionPopupScript"; }
    static void DescribeFields(engine::FieldList<TrainHeroSelectionPopupScript>& f);

private:
    void SetStartAvailable(bool available);
};

}  // namespace Hero
