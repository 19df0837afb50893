#pragma once
// The VIP window's gift panel: on the gift's reply (USER GET_VIP_GIFT) it shows the received items one by one
// once all their icons are loaded, hides itself and asks for a fresh VIP view.
#include "core/records/StuffKitView.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Task.hpp"
#include "engine/templates/Template.hpp"
#include "engine/ui/CanvasGroup.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
template <class T>
class FieldList;
}

namespace VIP {

class VipPopupRewardAnimScript : public engine::Component {
public:
    static constexpr float START_SHOW_REWARDS_DELAY = 0.3F;
    static constexpr float SINGLE_REWARD_DELAY = 0.4F;
    static constexpr float HIDE_DELAY = 2.0F;
    static constexpr const char* ANIM_HIDE_TRIGGER = "ANIM_HIDE_TRIGGER";

    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    // An icon (a ComponentSpriteScript in its children) and a label; shown one by one.
    std::shared_ptr<engine::Template> rewardPrefab;
    engine::Ref<engine::SceneObject> container;
    std::optional<StuffKitView> currentRewards;
    // Instances whose icon has not arrived yet.
    int count = 0;

    void Awake() override;
    void OnDestroy() override;
    void OnGift(const std::shared_ptr<StuffKitView>& rewards);
    // The show clip's end: the reward sequence starts.
    void OnShowAnimationEnd();
    // The hide clip's end: the panel goes and the window asks for its view again.
    void OnHideAnimationEnd();

    std::string TypeName() const override { return "VIP::VipPopupRewardAnimScript"; }
    static void DescribeFields(engine::FieldList<VipPopupRewardAnimScript>& f);

private:
    std::vector<engine::Ref<engine::SceneObject>> instances_;
    engine::Task ShowRewards();
};

}  // namespace VIP
