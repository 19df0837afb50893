#pragma once
// The training speed-up panel inside the army window (TRAINING_BOOST): a text and a price.
#include "base/army/TrainingBoostView.hpp"
#include "engine/runtime/Object.hpp"
#include "framework/layout/AbstractInitItems.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <string>

namespace engine {
template <class T>
class FieldList;
}

namespace Army {

class TrainingBoostScript : public AbstractInitItems<TrainingBoostView> {
public:
    engine::Ref<AbstractText> desc;
    engine::Ref<ComponentSpriteScript> costImage;
    engine::Ref<AbstractText> cost;
    engine::Ref<SingleActionButton> buyButton;
    engine::Ref<SingleActionButton> closeButton;
    ARMY_TYPE armyType = ARMY_TYPE::OFFENCE;

    void Awake() override;
    void InitItems(TrainingBoostView view) override;
    void BuyTrainingBoost();
    // Asks for the army window again and goes.
    void ClosePopup();

    std::string TypeName() const override { return "Army::TrainingBoostScript"; }
    static void DescribeFields(engine::FieldList<TrainingBoostScript>& f);

private:
    bool closed_ = false;
};

}  // namespace Army
