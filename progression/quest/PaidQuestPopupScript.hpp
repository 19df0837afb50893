/*
 * Declares the window's scene references, its two list heights and the little state it keeps
 * between calls. Each view enters through InitItems, which records the pass product in
 * expectedProdId; OnProductConfirmed later compares purchases with it. Closing passes through the
 * ClosePopup override, guarded by closed_, while OnDestroy stops the countdown.
 */
#pragma once
// The paid quest window (QUEST GET_PAID_QUESTS): the quests unlocked by their pass, the pass offer and its
// countdown.
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/Template.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/popups/Popup.hpp"
#include "framework/popups/records/PaidQuestPopupView.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <memory>
#include <string>

namespace engine {
template <class T>
class FieldList;
}

namespace Quest {

class PaidQuestPopupScript : public Popup<PaidQuestPopupView> {
public:
    // The difference from LIST_HEIGHT, 209.4, is the height the list gives up while upperGO is
    // shown.
    static constexpr float LIST_HEIGHT_WITH_PASS = 510.6F;
    static constexpr float LIST_HEIGHT = 720;

    engine::Ref<AbstractText> profitText;
    engine::Ref<AbstractText> buyPassBtnText;
    engine::Ref<AbstractText> passTimerText;
    engine::Ref<SingleActionButton> closeBtn;
    engine::Ref<SingleActionButton> parentBtn;
    engine::Ref<SingleActionButton> buyPassBtn;
    engine::Ref<engine::SceneObject> container;
    // Carries Quest::PaidQuestItemScript.
    std::shared_ptr<engine::Template> prefab;
    engine::Ref<engine::ui::RectTransform> scrollViewRT;
    // The pass block.
    engine::Ref<engine::SceneObject> upperGO;
    // Empty until a view with a pass arrives, and an empty value matches no purchase.
    std::string expectedProdId;

    void Awake() override;
    void OnDestroy() override;
    using Popup::InitItems;
    void InitItems(const std::shared_ptr<PaidQuestPopupView>& view) override;
    using Popup::ClosePopup;
    void ClosePopup() override;
    void OnProductConfirmed(const std::string& productId);

    std::string TypeName() const override { return "Quest::PaidQuestPopupScript"; }
    static void DescribeFields(engine::FieldList<PaidQuestPopupScript>& f);

private:
    // Set by the first ClosePopup and never reset, so a window object closes once.
    bool closed_ = false;
};

}  // namespace Quest
