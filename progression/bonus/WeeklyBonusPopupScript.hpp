/*
 * Declares the weekly window as a popup over WeeklyBonusPopupView. The main reward has its own set
 * of widgets outside the row of cards, and the cards are the same script the daily window uses,
 * switched to weekly collecting.
 */
#pragma once
// The weekly bonus window (BONUS GET_WEEKLY_BONUS_INFO): six day cards and the seventh day's main reward.
// Collecting the main reward closes the window when its result banner ends.
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "framework/popups/Popup.hpp"
#include "framework/popups/records/WeeklyBonusPopupView.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/widgets/SingleActionButton.hpp"
#include "progression/bonus/DailyProgressiveBonusItemScript.hpp"
#include "progression/shop/ShopBuyStuffAnimScript.hpp"

#include <memory>
#include <string>
#include <vector>

namespace engine {
template <class T>
class FieldList;
}

namespace Bonus {

class WeeklyBonusPopupScript : public Popup<WeeklyBonusPopupView> {
public:
    // Number of entries InitItems needs before it touches the main reward, which is the last one.
    static constexpr size_t WEEK = 7;

    engine::Ref<SingleActionButton> closeBtn;
    engine::Ref<SingleActionButton> parentBtn;
    std::vector<engine::Ref<DailyProgressiveBonusItemScript>> cardScripts;
    // This group and the next are switched against each other by canGetReward of the main reward.
    engine::Ref<engine::SceneObject> mainRewardTodayGroupGO;
    engine::Ref<engine::SceneObject> mainRewardNotTodayGroupGO;
    engine::Ref<AbstractText> mainRewardValueText;
    engine::Ref<AbstractText> mainRewardTodayValueText;
    engine::Ref<ComponentSpriteScript> mainRewardComponent;
    engine::Ref<SingleActionButton> mainRewardButton;
    engine::Ref<engine::SceneObject> mainShineGO;
    // If unset, collecting the main reward does not close the window by itself.
    engine::Ref<Shop::ShopBuyStuffAnimScript> resultAnimScript;

    void OnDestroy() override;
    using Popup::InitItems;
    void InitItems(const std::shared_ptr<WeeklyBonusPopupView>& view) override;
    using Popup::ClosePopup;
    void ClosePopup() override;

    std::string TypeName() const override { return "Bonus::WeeklyBonusPopupScript"; }
    static void DescribeFields(engine::FieldList<WeeklyBonusPopupScript>& f);

private:
    // Keeps the base close from running twice, for example when a button tap and the banner's end
    // both ask for it.
    bool closed_ = false;
};

}  // namespace Bonus
