/*
 * Holds the scene references of a daily quest row and the id of the quest it last showed.
 * InitItems is the entry point: it stores the id, refreshes the widgets and binds the button to
 * the given callback. It can be called again on the same row with a newer view, which lets the
 * window update rows without recreating them.
 */
#pragma once
// One row of the daily quest window: the quest with its progress, reward and treasury share.
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/ui/Slider.hpp"
#include "framework/popups/records/SimpleQuestView.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <functional>
#include <string>

namespace engine {
template <class T>
class FieldList;
}

namespace Quest {

class DailyQuestItemScript : public engine::Component {
public:
    engine::Ref<ComponentSpriteScript> iconComponent;
    engine::Ref<ComponentSpriteScript> stuffRewardComponent;
    engine::Ref<ComponentSpriteScript> treasuryStuffComponent;
    engine::Ref<AbstractText> iconDescText;
    engine::Ref<AbstractText> questNameText;
    engine::Ref<AbstractText> questDescText;
    engine::Ref<AbstractText> rewardAmountText;
    engine::Ref<AbstractText> treasuryAmountText;
    engine::Ref<AbstractText> progressText;
    // Hidden as soon as normalizedProgress reaches 1.
    engine::Ref<engine::ui::Slider> progressBar;
    engine::Ref<SingleActionButton> getRewardBtn;
    // Takes the place of getRewardBtn when the quest is done and there is nothing left to collect.
    engine::Ref<engine::SceneObject> receivedTextGO;

    // onCollect runs when the row's button collects.
    void InitItems(const DailyQuestItemView& view, std::function<void(std::int32_t)> onCollect);
    std::int32_t questId() const { return questId_; }

    std::string TypeName() const override { return "Quest::DailyQuestItemScript"; }
    static void DescribeFields(engine::FieldList<DailyQuestItemScript>& f);

private:
    // Stays -1 until the first InitItems.
    std::int32_t questId_ = -1;
};

}  // namespace Quest
