/*
 * Shows subscriptions as a carousel of pages and offers the same carousel in a popup. InitItems
 * decodes the pages, shows the first and builds one dot per page. Swipes and dots set currentId
 * and start ChangePage, a coroutine that fades out, calls ShowPage and fades in again. The flag
 * changing is shared by all of them and drops input while a fade runs. ShowPage then puts the
 * button, the timer and the bottom text into one of their states: claim, wait, received or buy.
 */
#include "progression/shop/ShopSubscribeItemScript.hpp"

#include "core/net/JsonHelper.hpp"
#include "engine/log/Log.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/templates/TemplateLoader.hpp"
#include "framework/scheduling/QueueCoroutineManager.hpp"
#include "framework/text/LocalizationHelper.hpp"
#include "progression/shop/ShopBuffer.hpp"
#include "progression/shop/ShopHelper.hpp"
#include "framework/widgets/Ui.hpp"

#include <algorithm>
#include <cstdio>

namespace Shop {

void SubscribeProfitItemScript::DescribeFields(engine::FieldList<SubscribeProfitItemScript>& f) {
    using S = SubscribeProfitItemScript;
    f.Field("typeHeaderText", &S::typeHeaderText)
        .Field("additionalHeaderText", &S::additionalHeaderText)
        .Field("mainComponent", &S::mainComponent)
        .Field("iconComponent", &S::iconComponent)
        .Field("amountText", &S::amountText);
}

// Fills one reward of a page, in one of three looks. Without a positive value the additional
// header is shown and the amount hidden. With a value and no time left the type header is shown
// with the amount. With a value of 50 and time left the amount "50" stays, but the additional
// header says that the reward was already received.
void SubscribeProfitItemScript::InitItems(const ShopStuffView& r) {
    engine::SceneObject* typeHeader = Ui::ParentOf(typeHeaderText.Get());
    if (r.value <= 0) {
        Ui::SetActive(typeHeader, false);
        Ui::SetActive(additionalHeaderText.Get(), true);
        Ui::SetActive(amountText.Get(), false);
    } else {
        Ui::SetActive(typeHeader, r.timeLeft <= 0);
        Ui::SetActive(additionalHeaderText.Get(), r.timeLeft > 0);
        Ui::SetActive(amountText.Get(), true);
        Ui::SetText(amountText.Get(), std::to_string(r.value));
        if (auto* icon = iconComponent.Get(); icon != nullptr && !r.url.empty()) {
            icon->SetUrl(r.url);
        }
    }
    if (auto* picture = mainComponent.Get(); picture != nullptr && !r.purchasedItemUrl.empty()) {
        // The native size depends on the new picture, so it is set in the callback, which goes
        // through a Ref in case the widget is gone by then.
        engine::Ref<ComponentSpriteScript> ref(picture);
        picture->SetUrl(r.purchasedItemUrl, [ref] {
            if (auto* p = ref.Get()) {
                p->SetNativeSize();
            }
        });
    }
    // Both headers get their text whichever is visible. The general reward title is for an item
    // that has a value but no product to buy; otherwise the item's own name is used.
    Ui::SetText(typeHeaderText.Get(), r.productId.empty() && r.value > 0
                                          ? LocalizationHelper::GetLocalizedText("GENERAL_REWARD")
                                          : r.stuffName);
    Ui::SetText(additionalHeaderText.Get(),
                r.timeLeft <= 0 ? r.stuffName : LocalizationHelper::GetLocalizedText("SUBSCRIBE_REWARD_ALREADY_RECEIVED"));
}

void ShopSubscribeItemScript::DescribeFields(engine::FieldList<ShopSubscribeItemScript>& f) {
    using S = ShopSubscribeItemScript;
    f.Field("headerText", &S::headerText)
        .Field("leftSubscribeItem", &S::leftSubscribeItem)
        .Field("rightSubscribeItem", &S::rightSubscribeItem)
        .Field("plusGO", &S::plusGO)
        .Field("button", &S::button)
        .Field("buttonText", &S::buttonText)
        .Field("timerText", &S::timerText)
        .Field("bottomDescText", &S::bottomDescText)
        .Field("dotsContainer", &S::dotsContainer)
        .Field("dotPrefab", &S::dotPrefab)
        .Field("canvasGroup", &S::canvasGroup)
        .Field("swipeListener", &S::swipeListener);
}

// Swiping left moves forward and swiping right moves back, as if the pages lay in a row.
void ShopSubscribeItemScript::Awake() {
    if (auto* swipe = swipeListener.Get()) {
        swipe->SetOnSwipeAction(SwipeListener::SWIPE_DIRECTION::LEFT, [this] { Next(); });
        swipe->SetOnSwipeAction(SwipeListener::SWIPE_DIRECTION::RIGHT, [this] { Previous(); });
    }
}

// Replaces the pages of an earlier call. Pages that do not decode are dropped, so indexes count
// the good ones: with the second of three texts broken, index 1 is the third text. If none is left
// the widgets stay as they were and the dots are removed.
void ShopSubscribeItemScript::InitItems(SHOP_TAB, const std::vector<std::string>& pages) {
    subscribes.clear();
    for (const std::string& text : pages) {
        try {
            if (auto page = JsonHelper::ToObject<SubscribeStuffView>(text)) {
                subscribes.push_back(std::move(*page));
                continue;
            }
            engine::Log::Warning("Subscriptions: an empty page, skipped");
        } catch (const std::exception& e) {
            engine::Log::Warning(std::string("Subscriptions: a page does not decode, skipped: ") + e.what());
        }
    }
    if (!subscribes.empty()) {
        currentId = 0;
        ShowPage(0);
    }
    BuildDots();
}

// Expects page 0 to be on display, since the first dot starts out not interactable as the mark of
// the current page.
void ShopSubscribeItemScript::BuildDots() {
    Ui::Clear(dotsContainer.Get());
    dotBtns.clear();
    if (!dotPrefab || !dotsContainer) {
        return;
    }
    for (int i = 0; i < static_cast<int>(subscribes.size()); ++i) {
        auto* dot = engine::TemplateLoader::Instantiate(*dotPrefab, dotsContainer.Get());
        auto* button = dot ? dot->GetComponent<SingleActionButton>() : nullptr;
        if (button == nullptr) {
            continue;
        }
        // The index is captured by value so that each dot keeps its own page; changing is tested
        // at the click, not when the dot is made.
        button->SetOnClick([this, i] {
            if (!changing) {
                currentId = i;
                StartChange();
            }
        });
        button->SetInteractable(i != 0);
        dotBtns.emplace_back(button);
    }
}

void ShopSubscribeItemScript::Next() {
    if (changing || subscribes.empty()) {
        return;
    }
    // Wraps around at the end: with three pages, 2 is followed by 0. A single page leads back to
    // itself and still plays the fade.
    currentId = currentId + 1 >= static_cast<int>(subscribes.size()) ? 0 : currentId + 1;
    StartChange();
}

void ShopSubscribeItemScript::Previous() {
    if (changing || subscribes.empty()) {
        return;
    }
    // Wraps the other way: with three pages, 0 goes back to 2.
    currentId = currentId - 1 < 0 ? static_cast<int>(subscribes.size()) - 1 : currentId - 1;
    StartChange();
}

// The flag is raised before the task starts, so no second swipe or tap can slip in; ChangePage
// lowers it as its last step.
void ShopSubscribeItemScript::StartChange() {
    changing = true;
    StartTask(ChangePage(currentId));
}

// Takes the index by value, so the page shown is the one chosen at the start. Without a canvas
// group the fades are skipped and the page is swapped at once.
engine::Task ShopSubscribeItemScript::ChangePage(int index) {
    engine::ui::CanvasGroup* fade = canvasGroup.Get();
    if (fade != nullptr) {
        fade->SetAlpha(1);
        while (fade->alpha() > 0) {
            // One step of 0.1 per frame makes about ten frames. Repeated float steps need not land
            // exactly on 0, so the loop tests for above zero and the exact value is set
            // afterwards; the way back to 1 works alike.
            fade->SetAlpha(fade->alpha() - 0.1F);
            co_await engine::EndOfFrame{};
        }
        fade->SetAlpha(0);
    }
    for (int i = 0; i < static_cast<int>(dotBtns.size()); ++i) {
        if (auto* dot = dotBtns[static_cast<std::size_t>(i)].Get()) {
            dot->SetInteractable(i != index);
        }
    }
    // The content is swapped while the group is fully transparent, so the change of texts and
    // pictures is not seen.
    ShowPage(index);
    co_await engine::EndOfFrame{};
    if (fade != nullptr) {
        while (fade->alpha() < 1) {
            fade->SetAlpha(fade->alpha() + 0.1F);
            co_await engine::EndOfFrame{};
        }
        fade->SetAlpha(1);
    }
    co_await engine::EndOfFrame{};
    // Input is accepted again one frame after the fade in has ended.
    changing = false;
}

// The object's address keeps the countdowns of two carousels apart when both show the same reward,
// which can happen with the popup and the shop tab; the item id separates the pages of one
// carousel.
std::string ShopSubscribeItemScript::TimerName(const ShopStuffView& mainReward) const {
    char address[32];
    std::snprintf(address, sizeof address, "%p", static_cast<const void*>(this));
    return "Shop::ShopSubscribeItemScript@" + std::string(address) + std::to_string(mainReward.itemId);
}

// An index outside the pages does nothing. The states are tested in a fixed order: a reward that
// can be claimed comes first, then a page with no product, and buying is what remains.
void ShopSubscribeItemScript::ShowPage(int index) {
    if (index < 0 || index >= static_cast<int>(subscribes.size())) {
        return;
    }
    const SubscribeStuffView& page = subscribes[static_cast<std::size_t>(index)];
    // A page without a main reward is shown with a default record, so the code below needs no test
    // for it.
    const ShopStuffView main = page.mainReward.value_or(ShopStuffView());
    Ui::SetText(headerText.Get(), page.stuffName);
    if (auto* left = leftSubscribeItem.Get()) {
        left->InitItems(main);
    }
    Ui::SetActive(plusGO.Get(), page.additionalReward.has_value());
    Ui::SetActive(rightSubscribeItem.Get(), page.additionalReward.has_value());
    if (page.additionalReward) {
        if (auto* right = rightSubscribeItem.Get()) {
            right->InitItems(*page.additionalReward);
        }
    }
    engine::SceneObject* timer = Ui::ParentOf(timerText.Get());
    if (page.canGetReward) {
        Ui::SetActive(button.Get(), true);
        Ui::SetActive(timer, false);
        Ui::SetActive(bottomDescText.Get(), false);
        Ui::Bind(button.Get(), [] { ShopBuffer::GetSubscribeReward(); });
        // The button is shared by all pages, and SetIAPPrice may have disabled it on an earlier
        // one, so it has to be enabled again for the claim.
        if (auto* b = button.Get()) {
            b->SetInteractable(true);
        }
        return;
    }
    // No product id means nothing to buy here. With time left, say 3600, the countdown is shown;
    // at 0 the bottom text takes its place.
    if (main.productId.empty()) {
        Ui::SetActive(button.Get(), false);
        const bool counting = main.timeLeft > 0;
        Ui::SetActive(timer, counting);
        Ui::SetActive(bottomDescText.Get(), !counting);
        if (counting) {
            if (auto* timers = QueueCoroutineManager::Instance) {
                // The end of the countdown requests the subscription tab again instead of changing
                // this page. The callback captures nothing, so it does not depend on the carousel.
                timers->RunTimer(TimerName(main), main.timeLeft, timerText.Get(), [] {
                    ShopBuffer::GetShopContent(static_cast<std::int32_t>(SHOP_TAB::SUBSCRIBE));
                });
            }
        } else if (auto* text = bottomDescText.Get()) {
            text->localizedText("SUBSCRIBE_REWARD_BUILDER_RECEIVED");
        }
        return;
    }
    Ui::SetActive(button.Get(), true);
    Ui::SetActive(timer, false);
    Ui::SetActive(bottomDescText.Get(), false);
    ShopHelper::SetIAPPrice(button.Get(), buttonText.Get(), main.productId);
}

}  // namespace Shop

void SubscribePopupScript::DescribeFields(engine::FieldList<SubscribePopupScript>& f) {
    f.Field("mainScript", &SubscribePopupScript::mainScript)
        .Field("parentBtn", &SubscribePopupScript::parentBtn)
        .Field("closeBtn", &SubscribePopupScript::closeBtn);
}

// Both buttons are bound before the view is looked at, so the window can be closed even when the
// view is null or the carousel is missing.
void SubscribePopupScript::InitItems(const std::shared_ptr<SubscribePopupView>& view) {
    currentView = view;
    Ui::Bind(parentBtn.Get(), [this] { ClosePopup(); });
    Ui::Bind(closeBtn.Get(), [this] { ClosePopup(); });
    // The view's texts are the pages, one JSON text each; the popup leaves decoding and display to
    // the carousel.
    if (auto* carousel = mainScript.Get(); carousel != nullptr && view) {
        carousel->InitItems(Shop::SHOP_TAB::SUBSCRIBE, view->stuffJson);
    }
}
