#pragma once
// The VIP window (USER GET_VIP_INFO): level and progress, the bonus table, free points on a timer and the
// daily gift. A later view with more progress or a higher level first runs the bar up to it, then redraws.
#include "engine/audio/AudioClip.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Task.hpp"
#include "engine/templates/Template.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "framework/effects/GrayScaleScript.hpp"
#include "framework/popups/Popup.hpp"
#include "framework/popups/records/VipInfoPopupView.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <memory>
#include <string>
#include <vector>

namespace engine {
template <class T>
class FieldList;
}

namespace VIP {

class VipPopupScript : public Popup<VipInfoPopupView> {
public:
    engine::Ref<SingleActionButton> backBtn;
    engine::Ref<SingleActionButton> closeBtn;
    engine::Ref<SingleActionButton> parentBtn;
    engine::Ref<SingleActionButton> getFreeVipPointsBtn;
    engine::Ref<SingleActionButton> getGiftBtn;
    engine::Ref<engine::SceneObject> progressGroupGO;
    engine::Ref<engine::SceneObject> maxLevelGroupGO;
    engine::Ref<engine::SceneObject> freePointsBtnGroupGO;
    engine::Ref<engine::SceneObject> freePointsTimerGroupGO;
    engine::Ref<engine::SceneObject> giftShineGO;
    engine::Ref<engine::SceneObject> giftTimerGroupGO;
    // Greys the gift while it waits.
    engine::Ref<GrayScaleScript> giftGrayscale;
    engine::Ref<AbstractText> vipLevelText;
    engine::Ref<AbstractText> progressText;
    engine::Ref<AbstractText> freePointsAmountText;
    engine::Ref<AbstractText> freePointsButtonAmountText;
    engine::Ref<AbstractText> freePointsButtonDescText;
    engine::Ref<AbstractText> freePointsTimerText;
    engine::Ref<AbstractText> giftTimerText;
    engine::Ref<engine::SceneObject> infosTransform;
    std::shared_ptr<engine::Template> infosPrefab;
    engine::Ref<engine::ui::Slider> progressSlider;
    std::vector<engine::Ref<ComponentSpriteScript>> levelComponents;
    std::vector<engine::Ref<ComponentSpriteScript>> vipPointsIconComponents;
    std::shared_ptr<engine::AudioClip> dailyVIPRewardSound;

    bool firstInit = true;
    // Set by a free-points request; a new view clears it.
    bool waitCollectResult = false;

    void OnDestroy() override;

    using Popup::InitItems;
    void InitItems(const std::shared_ptr<VipInfoPopupView>& view) override;
    using Popup::ClosePopup;
    void ClosePopup() override;

    void OnFreePoints();
    bool animating() const { return animating_; }
    // The bar's shown progress while it runs up (whole part shown).
    double shownProgress() const { return shown_; }

    std::string FreePointsTimerName() const;
    std::string GiftTimerName() const;

    std::string TypeName() const override { return "VIP::VipPopupScript"; }
    static void DescribeFields(engine::FieldList<VipPopupScript>& f);

private:
    bool closed_ = false;
    bool animating_ = false;
    double shown_ = 0;
    std::shared_ptr<VipInfoPopupView> pending_;
    void Redraw(const std::shared_ptr<VipInfoPopupView>& view);
    void ShowProgress(double value, std::int64_t max);
    void ShowTimers(const VipInfoPopupView& view);
    void ShowIcons(const VipInfoPopupView& view);
    engine::Task RunProgress(std::shared_ptr<VipInfoPopupView> next);
};

}  // namespace VIP
