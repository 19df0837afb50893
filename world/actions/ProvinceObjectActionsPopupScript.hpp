/*
 * Declares a popup filled from one ProvinceObjectActionsView through InitItems, with separate
 * helpers for castle, farm and strike views and for the action buttons. Changes of the protection
 * arrive apart from that, in a view type of their own. The shield tip works with tasks and a named
 * timer, while closed_ belongs to the closing path.
 */
#pragma once
// The actions of a tapped castle, farm or strike target: the picture block, details by kind, the scout,
// attack and message buttons the server allows, and the shield's state.
#include "engine/runtime/Object.hpp"
#include "engine/runtime/Task.hpp"
#include "framework/popups/Popup.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/widgets/SingleActionButton.hpp"
#include "world/actions/MainImageGroupScript.hpp"
#include "world/world/ProvinceObjectActionsView.hpp"
#include "world/world/ProvinceObjectProtectionView.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
// Declared here because DescribeFields takes it by reference; the full template is needed just
// where that method is defined.
template <class T>
class FieldList;
}

class ProvinceObjectActionsPopupScript : public Popup<ProvinceObjectActionsView> {
public:
    engine::Ref<engine::SceneObject> enemyBaseGO;
    engine::Ref<engine::SceneObject> farmGroupGO;
    engine::Ref<engine::SceneObject> strikeGroupGO;
    engine::Ref<SingleActionButton> attackBtn;
    engine::Ref<SingleActionButton> scoutBtn;
    engine::Ref<SingleActionButton> sendMsgBtn;
    engine::Ref<SingleActionButton> shieldBtn;
    engine::Ref<SingleActionButton> closeBtn;
    engine::Ref<SingleActionButton> parentBtn;
    engine::Ref<SingleActionButton> enemyUserNameBtn;
    // Equal red, green and blue at 0.55 with full alpha: a dim grey that stays opaque.
    engine::Color disabledItemsColor{0.55F, 0.55F, 0.55F, 1.0F};
    engine::Ref<MainImageGroupScript> mainImageGroupScript;
    engine::Ref<AbstractText> userNameText;
    engine::Ref<AbstractText> rankNameText;
    engine::Ref<ComponentSpriteScript> rankComponent;
    engine::Ref<AbstractText> shieldTipText;
    engine::Ref<AbstractText> timerText;
    float animTime = 0.5F;
    float enabledDelay = 1.5F;
    // Kept as a member so that a later call can still reach the task an earlier one started.
    engine::TaskHandle tipCoroutine;
    engine::Ref<AbstractText> farmOwnerText;
    engine::Ref<AbstractText> farmOwningBonusText;
    engine::Ref<AbstractText> strikeDescriptionText;
    engine::Ref<engine::SceneObject> rewardsContainer;

    void Awake() override;

    using Popup::InitItems;
    // The using line above keeps the base overloads visible, which this override would otherwise
    // hide.
    void InitItems(const std::shared_ptr<ProvinceObjectActionsView>& view) override;
    using Popup::ClosePopup;
    // Once: a second close in the same frame would take the next popup.
    void ClosePopup() override;

    void ProtectionStateChanged(const std::shared_ptr<ProvinceObjectProtectionView>& view);
    void OnUserNameClicked();
    void ShowShieldTip(bool isUserOwner, std::int64_t timeLeft);
    void OnTimerEnded();

    std::string TimerName() const;
    std::string TypeName() const override { return "ProvinceObjectActionsPopupScript"; }
    static void DescribeFields(engine::FieldList<ProvinceObjectActionsPopupScript>& f);

private:
    bool closed_ = false;
    void BindButtons(const ProvinceObjectActionsView& view);
    // False when the kind cannot be shown (the popup then closes).
    bool ShowGroups(PROVINCE_OBJECT_TYPE type);
    // The view is borrowed for the length of the call; a handler that runs later must copy what it
    // needs from it.
    void ShowCastle(const ProvinceObjectActionsView& view);
    void ShowFarm(const ProvinceObjectActionsView& view);
    void ShowStrike(const ProvinceObjectActionsView& view);
    void AddReward(const StuffView& reward);
    void ShowActions(const ProvinceObjectActionsView& view);
    void TintActionButtons();
    void SetTipAlpha(float alpha);
    // Takes the time by value, so a coroutine body keeps its own copy after the caller has
    // returned.
    engine::Task OwnerCountdown(std::int64_t timeLeft);
    engine::Task FadeTip();
};
