/*
 * Shows the paid quests and, while the view carries a pass, the offer with its price and
 * countdown. InitItems lays out the window from whether a pass is present, then hands the quests
 * to the generic list code, which fills the rows. A confirmed purchase of the expected product
 * requests fresh quests and user events; the countdown callback closes the window.
 */
#include "progression/quest/PaidQuestPopupScript.hpp"

#include "core/bus/Messenger.hpp"
#include "core/records/ShopCommand.hpp"
#include "core/state/UserBuffer.hpp"
#include "engine/templates/FieldList.hpp"
#include "framework/layout/TransformUtils.hpp"
#include "framework/scheduling/QueueCoroutineManager.hpp"
#include "progression/account/ProgressionUi.hpp"
#include "progression/purchase/IAPUtils.hpp"
#include "progression/quest/QuestBuffer.hpp"

namespace Quest {

namespace Ui = Progression::Ui;

void PaidQuestPopupScript::DescribeFields(engine::FieldList<PaidQuestPopupScript>& f) {
    using S = PaidQuestPopupScript;
    f.Field("profitText", &S::profitText)
        .Field("buyPassBtnText", &S::buyPassBtnText)
        .Field("passTimerText", &S::passTimerText)
        .Field("closeBtn", &S::closeBtn)
        .Field("parentBtn", &S::parentBtn)
        .Field("buyPassBtn", &S::buyPassBtn)
        .Field("container", &S::container)
        .Field("prefab", &S::prefab)
        .Field("scrollViewRT", &S::scrollViewRT)
        .Field("upperGO", &S::upperGO);
}

void PaidQuestPopupScript::Awake() {
    Messenger<std::string>::AddListener(SHOP_COMMAND::CONFIRM_BUY_PRODUCT,
                                        {this, &PaidQuestPopupScript::OnProductConfirmed}, gameObject());
}

void PaidQuestPopupScript::OnProductConfirmed(const std::string& productId) {
    // Confirmations of other products are ignored, as are all of them while no pass product is
    // known.
    if (!expectedProdId.empty() && productId == expectedProdId) {
        QuestBuffer::GetPaidQuests();
        UserBuffer::GetUserEvents();
    }
}

void PaidQuestPopupScript::InitItems(const std::shared_ptr<PaidQuestPopupView>& view) {
    currentView = view;
    const bool pass = view->passView.has_value();
    Ui::SetActive(upperGO.Get(), pass);
    if (auto* rect = scrollViewRT.Get()) {
        // Only the height changes: the list takes 510.6 under the pass block and 720 without it,
        // at its present width.
        rect->SetSizeDelta({rect->sizeDelta().x, pass ? LIST_HEIGHT_WITH_PASS : LIST_HEIGHT});
    }
    Ui::Bind(closeBtn.Get(), [this] { ClosePopup(); });
    Ui::Bind(parentBtn.Get(), [this] { ClosePopup(); });
    Ui::SetText(profitText.Get(), view->profit);
    if (pass) {
        const auto& passView = *view->passView;
        // An empty id skips both calls, so the button and its label stay as they were.
        if (!passView.productId.empty()) {
            IAPUtils::SetIAPPurchaseAction(buyPassBtn.Get(), passView.productId);
            IAPUtils::GetLocalizedPrice(passView.productId, buyPassBtnText.Get());
        }
        if (auto* queue = QueueCoroutineManager::Instance) {
            if (passView.time <= 0) {
                // An expired pass must not keep a countdown started by an earlier view.
                queue->ClearTimer(Ui::TimerName(*this));
            } else {
                // The callback holds a raw this, which is why OnDestroy has to clear the timer
                // under the same name.
                queue->RunTimer(
                    Ui::TimerName(*this), passView.time, passTimerText.Get(), [this] { ClosePopup(); }, nullptr,
                    Timer::TIMER_FORMAT::ONLY_DAYS_IF_MORE_THAN_ZERO);
            }
        }
        expectedProdId = passView.productId;
    }
    TransformUtils::InstantiateItems<SimpleQuestView>(container.Get(), prefab, view->quests, true);
}

void PaidQuestPopupScript::OnDestroy() {
    if (auto* queue = QueueCoroutineManager::Instance) {
        queue->ClearTimer(Ui::TimerName(*this));
    }
    // User events are requested whenever the window goes away, whether or not anything was bought.
    UserBuffer::GetUserEvents();
}

void PaidQuestPopupScript::ClosePopup() {
    // The two buttons and the timer can all ask to close; only the first request goes through.
    if (!closed_) {
        closed_ = true;
        Popup::ClosePopup();
    }
}

}  // namespace Quest
