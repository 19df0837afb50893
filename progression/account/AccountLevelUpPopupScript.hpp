#pragma once
// The account level-up window (USER GET_LEVELUP_REWARD_INFO, sent unasked): a gift box the player opens to see
// the rewards, then collects. The reward is claimed when the window goes, whichever way it went.
#include "engine/animation/Animator.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/Template.hpp"
#include "engine/ui/Image.hpp"
#include "engine/world2d/ParticleSystem.hpp"
#include "framework/layout/AbstractInitItems.hpp"
#include "framework/popups/Popup.hpp"
#include "framework/popups/records/AccountLevelUpPopupView.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <memory>
#include <string>

namespace engine {
template <class T>
class FieldList;
}

namespace Account {

class AccountLevelUpPopupScript : public Popup<AccountLevelUpPopupView> {
public:
    // From this many rewards on the opened box stays hidden (the rewards cover it).
    static constexpr size_t OPENED_BOX_MAX_REWARDS = 5;

    engine::Ref<SingleActionButton> closeBtn;
    engine::Ref<SingleActionButton> greenBtn;
    engine::Ref<SingleActionButton> boxBtn;
    engine::Ref<SingleActionButton> parentBtn;
    engine::Ref<AbstractText> descriptionText;
    engine::Ref<AbstractText> greenBtnText;
    engine::Ref<AbstractText> giftText;
    engine::Ref<engine::ui::Image> boxImage;
    engine::Ref<engine::SceneObject> openedBoxGO;
    engine::Ref<engine::SceneObject> rewardsContainer;
    std::shared_ptr<engine::Template> rewardsPrefab;
    std::shared_ptr<engine::AudioClip> levelUpSound;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::ParticleSystem> particle;

    void OnDestroy() override;
    using Popup::InitItems;
    void InitItems(const std::shared_ptr<AccountLevelUpPopupView>& view) override;
    // The back key does nothing: the box must be opened and collected.
    void OnBackButton() override {}
    using Popup::ClosePopup;
    void ClosePopup() override;

    void Open();
    void Collect();
    // The collect clip's end event.
    void OnCollectAnimationEnd() { ClosePopup(); }
    bool opened() const { return opened_; }

    std::string TypeName() const override { return "Account::AccountLevelUpPopupScript"; }
    static void DescribeFields(engine::FieldList<AccountLevelUpPopupScript>& f);

private:
    bool closed_ = false;
    bool opened_ = false;
    bool collecting_ = false;
};

}  // namespace Account
