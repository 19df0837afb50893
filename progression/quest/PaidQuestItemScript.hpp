/*
 * Declares the paid quest row as an item that a generic list can fill: the list passes a
 * SimpleQuestView to InitItems and can ask for the quest through GetItemId. No callback is needed,
 * because the row sends its own reward request.
 */
#pragma once
// One row of the paid quest window: the quest and its reward, or its received mark once taken.
#include "engine/runtime/Math.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "framework/layout/AbstractInitItems.hpp"
#include "framework/popups/records/SimpleQuestView.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <string>

namespace engine {
template <class T>
class FieldList;
}

namespace Quest {

class PaidQuestItemScript : public AbstractInitItems<SimpleQuestView> {
public:
    engine::Ref<ComponentSpriteScript> iconComponent;
    engine::Ref<ComponentSpriteScript> stuffRewardComponent;
    engine::Ref<AbstractText> questNameText;
    engine::Ref<AbstractText> questDescText;
    engine::Ref<AbstractText> rewardAmountText;
    engine::Ref<SingleActionButton> getRewardBtn;
    engine::Ref<engine::SceneObject> receivedTextGO;
    // Half grey at full opacity: a locked reward looks darker but not transparent.
    engine::Color unavailableColor{0.5F, 0.5F, 0.5F, 1};

    void InitItems(SimpleQuestView view) override;
    // Gives the quest id of the last view, or -1 before the first InitItems.
    int GetItemId() override { return questId_; }

    std::string TypeName() const override { return "Quest::PaidQuestItemScript"; }
    static void DescribeFields(engine::FieldList<PaidQuestItemScript>& f);

private:
    int questId_ = -1;
};

}  // namespace Quest
