/*
 * Runs a popup for one offer with a deadline. Awake wires the buttons and the purchase listener;
 * InitItems checks the time left, starts the countdown and hands the offer's JSON to
 * Shop::FillOffers together with expectedProdIds, the list the listener searches. Buttons,
 * countdown and purchase all end in ClosePopup, which acts once.
 */
#include "progression/shop/OfferPopupScript.hpp"

#include "core/bus/Messenger.hpp"
#include "core/state/UserBuffer.hpp"
#include "engine/templates/FieldList.hpp"
#include "framework/scheduling/QueueCoroutineManager.hpp"
#include "progression/shop/ShopEvent.hpp"
#include "progression/shop/ShopItemScript.hpp"
#include "framework/widgets/Ui.hpp"

#include <algorithm>

namespace Offers {

void OfferPopupScript::DescribeFields(engine::FieldList<OfferPopupScript>& f) {
    using S = OfferPopupScript;
    f.Field("closeBtn", &S::closeBtn)
        .Field("parentBtn", &S::parentBtn)
        .Field("timerText", &S::timerText)
        .Field("container", &S::container)
        .Field("singleOfferPrefab", &S::singleOfferPrefab)
        .Field("twoOffersPrefab", &S::twoOffersPrefab);
}

void OfferPopupScript::Awake() {
    Ui::Bind(closeBtn.Get(), [this] { ClosePopup(); });
    Ui::Bind(parentBtn.Get(), [this] { ClosePopup(); });
    Messenger<std::string>::AddListener(
        SHOP_EVENT::PROCESS_PURCHASE,
        [this](const std::string& id) {
            if (std::find(expectedProdIds.begin(), expectedProdIds.end(), id) != expectedProdIds.end()) {
                ClosePopup();
            }
        },
        gameObject());
}

void OfferPopupScript::OnDestroy() {
    UserBuffer::GetNotificationsInfo();
    UserBuffer::GetUserEvents();
}

void OfferPopupScript::ClosePopup() {
    // Several closers can fire for one popup, for example a purchase just before the countdown
    // ends; the second call returns here.
    if (closed_) {
        return;
    }
    closed_ = true;
    Popup::ClosePopup();
}

void OfferPopupScript::InitItems(const std::shared_ptr<OfferPopupView>& view) {
    currentView = view;
    // A missing offer or a timeLeft of 0 or less closes the popup before a timer is started or a
    // card is made.
    if (!view || !view->offer || view->offer->timeLeft <= 0) {
        ClosePopup();
        return;
    }
    const Shop::ShopStuffView& offer = *view->offer;
    if (auto* timers = QueueCoroutineManager::Instance) {
        // The timer callback holds a Ref rather than a bare this, because the countdown may end
        // after the popup has been destroyed.
        engine::Ref<OfferPopupScript> self(this);
        timers->RunTimer("OFFER_" + offer.productId, offer.timeLeft, timerText.Get(), [self] {
            if (auto* popup = self.Get()) {
                popup->ClosePopup();
            }
        });
    }
    Shop::FillOffers(offer.contentJson, container.Get(), singleOfferPrefab, twoOffersPrefab, expectedProdIds);
}

}  // namespace Offers
