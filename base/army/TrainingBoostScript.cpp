/*
 * Shows the training speed-up offer and sends the purchase when the buy button is pressed. Buying
 * and closing both end in ClosePopup, which asks for the army window and destroys the panel's own
 * object.
 */
#include "base/army/TrainingBoostScript.hpp"

#include "base/army/ArmyBuffer.hpp"
#include "framework/widgets/Ui.hpp"
#include "framework/stuff/StuffHelper.hpp"
#include "engine/log/Log.hpp"
#include "engine/templates/FieldList.hpp"

namespace Army {

void TrainingBoostScript::DescribeFields(engine::FieldList<TrainingBoostScript>& f) {
    using S = TrainingBoostScript;
    f.Field("desc", &S::desc)
        .Field("costImage", &S::costImage)
        .Field("cost", &S::cost)
        .Field("buyButton", &S::buyButton)
        .Field("closeButton", &S::closeButton);
}

void TrainingBoostScript::Awake() {
    Ui::Bind(buyButton.Get(), [this] { BuyTrainingBoost(); });
    Ui::Bind(closeButton.Get(), [this] { ClosePopup(); });
}

void TrainingBoostScript::InitItems(TrainingBoostView view) {
    Ui::SetText(desc.Get(), view.desc);
    armyType = view.armyType;
    // Without a price the text is cleared and the picture left alone; armyType is already set,
    // since ClosePopup needs it.
    if (!view.cost) {
        engine::Log::Warning("Training boost without a price");
        Ui::SetText(cost.Get(), "");
        return;
    }
    if (auto* picture = costImage.Get()) {
        StuffHelper::SetStuffSprite(*picture, *view.cost);
    }
    Ui::SetText(cost.Get(), std::to_string(view.cost->value));
}

void TrainingBoostScript::BuyTrainingBoost() {
    // Tested before the purchase as well as in ClosePopup, so a second press on a closed panel
    // cannot buy twice.
    if (closed_) {
        return;
    }
    ArmyBuffer::BuyTrainingBoost(armyType);
    ClosePopup();
}

void TrainingBoostScript::ClosePopup() {
    if (closed_) {
        return;
    }
    closed_ = true;
    ArmyBuffer::GetArmy(armyType);
    engine::Object::Destroy(gameObject());
}

}  // namespace Army
