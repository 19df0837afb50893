/*
 * Turns the JSON text of a shop card into filled widgets. A tab card decodes its text into a
 * ShopStuffView, sets pictures and texts, and hands its button to ShopHelper for the price. Offers
 * nest one level deeper: the offers card gives its contentJson to FillOffers, which instantiates a
 * template for one or two offers, and each offer instantiates a row per reward. Purchases and
 * content requests leave through ShopBuffer, store payments through ShopHelper. Countdowns run by
 * name in QueueCoroutineManager, so their callbacks must not rely on the card still being there.
 */
#include "progression/shop/ShopItemScript.hpp"

#include "core/net/JsonHelper.hpp"
#include "core/records/StuffType.hpp"
#include "engine/log/Log.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/templates/TemplateLoader.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/scheduling/QueueCoroutineManager.hpp"
#include "framework/text/Utils.hpp"
#include "progression/purchase/IAPManager.hpp"
#include "progression/shop/ShopBuffer.hpp"
#include "progression/shop/ShopHelper.hpp"
#include "framework/widgets/Ui.hpp"

#include <boost/describe/enum_to_string.hpp>

namespace Shop {

namespace {

// Gives null both for a text that decodes to nothing and for one that throws, and logs which of
// the two it was, so callers need a single null test. The argument what is used in the log text
// alone.
template <class T>
std::shared_ptr<T> DecodeAs(const std::string& json, const char* what) {
    try {
        auto record = JsonHelper::ToObject<T>(json);
        if (!record) {
            engine::Log::Warning(std::string("Shop: an empty ") + what);
        }
        return record;
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("Shop: ") + what + " does not decode: " + e.what());
        return nullptr;
    }
}

// An empty url leaves the picture that the template came with.
void LoadPicture(ComponentSpriteScript* picture, const std::string& url, bool nativeSize = false) {
    if (picture == nullptr || url.empty()) {
        return;
    }
    if (nativeSize) {
        // The size can be taken from the new picture once it is set, hence the callback. It holds
        // a Ref and tests it, because the card may have been destroyed in the meantime.
        engine::Ref<ComponentSpriteScript> ref(picture);
        picture->SetUrl(url, [ref] {
            if (auto* p = ref.Get()) {
                p->SetNativeSize();
            }
        });
    } else {
        picture->SetUrl(url);
    }
}

}  // namespace

std::shared_ptr<ShopStuffView> ShopItemScript::Decode(const std::string& stuffJson) const {
    return DecodeAs<ShopStuffView>(stuffJson, "shop card");
}

void ShopGoldItemScript::DescribeFields(engine::FieldList<ShopGoldItemScript>& f) {
    using S = ShopGoldItemScript;
    f.Field("nameText", &S::nameText)
        .Field("goldAmountText", &S::goldAmountText)
        .Field("vipPointsAmountText", &S::vipPointsAmountText)
        .Field("bonusText", &S::bonusText)
        .Field("mainComponent", &S::mainComponent)
        .Field("goldIconComponent", &S::goldIconComponent)
        .Field("vipIconComponent", &S::vipIconComponent)
        .Field("button", &S::button)
        .Field("buttonText", &S::buttonText);
}

// A gold card is paid through the store, so the tab is not needed: the click set by SetIAPPrice
// carries the product id alone.
void ShopGoldItemScript::InitItems(SHOP_TAB, const std::string& stuffJson) {
    const auto card = Decode(stuffJson);
    if (!card) {
        return;
    }
    LoadPicture(mainComponent.Get(), card->purchasedItemUrl);
    // Each entry of contentJson is a JSON text of its own. One that does not decode is skipped
    // without stopping the rest, kinds other than gold and VIP points are ignored, and of two
    // entries of the same kind the later one stays visible.
    for (const std::string& text : card->contentJson) {
        const auto reward = DecodeAs<StuffView>(text, "gold card content");
        if (!reward) {
            continue;
        }
        if (reward->stuffType == STUFF_TYPE::GOLD) {
            LoadPicture(goldIconComponent.Get(), reward->url);
            Ui::SetText(goldAmountText.Get(), std::to_string(reward->value));
        } else if (reward->stuffType == STUFF_TYPE::VIP_POINT) {
            LoadPicture(vipIconComponent.Get(), reward->url);
            Ui::SetText(vipPointsAmountText.Get(), std::to_string(reward->value));
        }
    }
    Ui::SetText(nameText.Get(), card->stuffName);
    // The parent of the text is switched, not the text alone, so whatever else sits under that
    // parent disappears with an empty bonus.
    Ui::SetActive(Ui::ParentOf(bonusText.Get()), !card->bonusPercentsAmount.empty());
    Ui::SetText(bonusText.Get(), card->bonusPercentsAmount);
    ShopHelper::SetIAPPrice(button.Get(), buttonText.Get(), card->productId);
}

void ShopResourcesItemScript::DescribeFields(engine::FieldList<ShopResourcesItemScript>& f) {
    using S = ShopResourcesItemScript;
    f.Field("descValueText", &S::descValueText)
        .Field("mainComponent", &S::mainComponent)
        .Field("priceComponent", &S::priceComponent)
        .Field("button", &S::button)
        .Field("buttonText", &S::buttonText);
}

// SetShopItemPrice decides whether the button can be pressed but sets no click, so the purchase is
// bound here. Tab and item id are copied into the handler, as the decoded card is released when
// this method returns.
void ShopResourcesItemScript::InitItems(SHOP_TAB tab, const std::string& stuffJson) {
    const auto card = Decode(stuffJson);
    if (!card) {
        return;
    }
    LoadPicture(mainComponent.Get(), card->purchasedItemUrl);
    Ui::SetText(descValueText.Get(), card->stuffDesc);
    ShopHelper::SetShopItemPrice(button.Get(), *card, buttonText.Get(), priceComponent.Get());
    const std::int32_t itemId = card->itemId;
    Ui::Bind(button.Get(), [tab, itemId] { ShopBuffer::BuyStuff(static_cast<std::int32_t>(tab), itemId); });
}

void ShopItemsItemScript::DescribeFields(engine::FieldList<ShopItemsItemScript>& f) {
    using S = ShopItemsItemScript;
    f.Field("nameText", &S::nameText)
        .Field("descValueText", &S::descValueText)
        .Field("timerText", &S::timerText)
        .Field("mainComponent", &S::mainComponent)
        .Field("priceComponent", &S::priceComponent)
        .Field("button", &S::button)
        .Field("buttonText", &S::buttonText);
}

// A kind that has no described enumerator gives the "UNKNOWN" prefix, so item 12 would then be
// called "UNKNOWN12".
std::string ShopItemsItemScript::TimerName(const ShopStuffView& card) {
    return std::string(boost::describe::enum_to_string(card.stuffType, "UNKNOWN")) + std::to_string(card.itemId);
}

// The card has two states, chosen by timeLeft: at zero or below the button with its price is
// shown, above zero a countdown takes its place. Both states set the button and the timer's parent
// explicitly, so the result does not depend on how the template left them.
void ShopItemsItemScript::InitItems(SHOP_TAB tab, const std::string& stuffJson) {
    const auto card = Decode(stuffJson);
    if (!card) {
        return;
    }
    LoadPicture(mainComponent.Get(), card->purchasedItemUrl, true);
    Ui::SetText(nameText.Get(), card->stuffName);
    Ui::SetText(descValueText.Get(), card->stuffDesc);
    const auto tabId = static_cast<std::int32_t>(tab);
    if (card->timeLeft <= 0) {
        Ui::SetActive(button.Get(), true);
        Ui::SetActive(Ui::ParentOf(timerText.Get()), false);
        ShopHelper::SetShopItemPrice(button.Get(), *card, buttonText.Get(), priceComponent.Get());
    } else {
        Ui::SetActive(button.Get(), false);
        Ui::SetActive(Ui::ParentOf(timerText.Get()), true);
        // When the countdown ends the tab's content is requested again; the card does not switch
        // itself back to the button. The callback captures the tab number alone, so it needs
        // nothing of this card.
        if (auto* timers = QueueCoroutineManager::Instance) {
            timers->RunTimer(TimerName(*card), card->timeLeft, timerText.Get(),
                             [tabId] { ShopBuffer::GetShopContent(tabId); }, nullptr,
                             Timer::TIMER_FORMAT::ONLY_DAYS_IF_MORE_THAN_ZERO);
        }
    }
    const std::int32_t itemId = card->itemId;
    // Unlike the resources card, this one also requests the tab's content after the purchase, the
    // same request its countdown makes at the end. The handler is bound in both states, though
    // during a countdown the button is inactive.
    Ui::Bind(button.Get(), [tabId, itemId] {
        ShopBuffer::BuyStuff(tabId, itemId);
        ShopBuffer::GetShopContent(tabId);
    });
}

void SingleOfferRewardItemScript::DescribeFields(engine::FieldList<SingleOfferRewardItemScript>& f) {
    using S = SingleOfferRewardItemScript;
    f.Field("component", &S::component).Field("amountText", &S::amountText).Field("heroGO", &S::heroGO);
}

// Fills one reward row of an offer. The amount comes from stuffDesc, not from value, because the
// description may hold words as well as a number.
void SingleOfferRewardItemScript::InitItems(const StuffView& reward) {
    LoadPicture(component.Get(), reward.url);
    if (reward.stuffType == STUFF_TYPE::HERO) {
        Ui::SetActive(heroGO.Get(), true);
        Ui::SetText(amountText.Get(), "");
        if (auto* picture = component.Get()) {
            auto* rect = engine::ui::RectTransform::Of(picture->gameObject());
            // Anchors at opposite corners with no size delta and no offset stretch the picture
            // over its whole parent. A hero has no amount, so the text is emptied and the method
            // ends here.
            rect->SetAnchors({0, 0}, {1, 1});
            rect->SetSizeDelta({0, 0});
            rect->SetAnchoredPosition({0, 0});
        }
        return;
    }
    std::int64_t amount = 0;
    const std::string& desc = reward.stuffDesc;
    // The description counts as a number when stoll consumes all of it. "1500" passes and is
    // shortened for display; "10 days" stops after 2 of 7 characters, and "x2" or a number too
    // large for the type throws, so these are shown unchanged. The lambda runs at once and writes
    // amount, which is read below when numeric is true.
    const bool numeric = !desc.empty() && [&] {
        try {
            std::size_t used = 0;
            amount = std::stoll(desc, &used);
            return used == desc.size();
        } catch (const std::exception&) {
            return false;
        }
    }();
    Ui::SetText(amountText.Get(), numeric ? Utils::ShortenStuffAmount(amount) : desc);
}

void SingleOfferItemScript::DescribeFields(engine::FieldList<SingleOfferItemScript>& f) {
    using S = SingleOfferItemScript;
    f.Field("bonusText", &S::bonusText)
        .Field("nameText", &S::nameText)
        .Field("amountText", &S::amountText)
        .Field("oldPriceText", &S::oldPriceText)
        .Field("buttonText", &S::buttonText)
        .Field("button", &S::button)
        .Field("additionalPrefab", &S::additionalPrefab)
        .Field("container", &S::container)
        .Field("mainComponent", &S::mainComponent)
        .Field("icon", &S::icon);
}

// Fills one offer, whether it stands alone or is one half of a pair. An offer whose time is up
// leaves the widgets as the template made them, including the button, which gets no price.
void SingleOfferItemScript::InitItems(const ShopStuffView& offer) {
    if (offer.timeLeft <= 0) {
        return;
    }
    if (!offer.bonusPercentsAmount.empty()) {
        Ui::SetText(bonusText.Get(), offer.bonusPercentsAmount);
        Ui::SetActive(Ui::ParentOf(bonusText.Get()), true);
    }
    Ui::SetText(nameText.Get(), offer.stuffName);
    Ui::SetText(amountText.Get(), std::to_string(offer.value));
    LoadPicture(icon.Get(), offer.url);
    LoadPicture(mainComponent.Get(), offer.purchasedItemUrl);
    // Old rows are removed first, otherwise a second call would add its rewards below those of the
    // first.
    Ui::Clear(container.Get());
    if (additionalPrefab && container) {
        for (const std::string& text : offer.contentJson) {
            const auto reward = DecodeAs<StuffView>(text, "offer reward");
            if (!reward) {
                continue;
            }
            auto* row = engine::TemplateLoader::Instantiate(*additionalPrefab, container.Get());
            // The row is created before its script is looked up, so a template without the script
            // still leaves a row, just an unfilled one.
            if (auto* script = row ? row->GetComponent<SingleOfferRewardItemScript>() : nullptr) {
                script->InitItems(*reward);
            }
        }
    }
    // Without a product id there is nothing to ask the store for: old price, price and click stay
    // untouched, and SetIAPPrice does not log its error.
    if (offer.productId.empty()) {
        return;
    }
    // The old price needs the store's own product record, so the template's text stays when the
    // manager is absent, the product is not listed or OldPriceText gives none. SetIAPPrice below
    // runs in all these cases and shows "-" itself.
    if (IAPManager::Instance != nullptr) {
        if (const auto product = IAPManager::Instance->GetProduct(offer.productId)) {
            if (const auto old = ShopHelper::OldPriceText(*product, offer.priceDiscountPercents)) {
                Ui::SetText(oldPriceText.Get(), *old);
            }
        }
    }
    ShopHelper::SetIAPPrice(button.Get(), buttonText.Get(), offer.productId);
}

void TwoOffersItemScript::DescribeFields(engine::FieldList<TwoOffersItemScript>& f) {
    f.Field("leftScript", &TwoOffersItemScript::leftScript).Field("rightScript", &TwoOffersItemScript::rightScript);
}

// The halves are filled independently: an expired or missing one does not keep the other from
// being shown.
void TwoOffersItemScript::InitItems(const ShopStuffView& first, const ShopStuffView& second) {
    if (auto* left = leftScript.Get()) {
        left->InitItems(first);
    }
    if (auto* right = rightScript.Get()) {
        right->InitItems(second);
    }
}

// Picks the layout by the number of texts: one offer uses the single template, two use the double
// one. No texts at all end the call silently, more than two are logged, and in both cases nothing
// is created and no id is added.
void FillOffers(const std::vector<std::string>& contentJson, engine::SceneObject* container,
                const std::shared_ptr<engine::Template>& singleOfferPrefab,
                const std::shared_ptr<engine::Template>& twoOffersPrefab, std::vector<std::string>& productIds) {
    if (container == nullptr || (contentJson.size() != 1 && contentJson.size() != 2)) {
        if (contentJson.size() > 2) {
            engine::Log::Warning("Shop: an offer card with " + std::to_string(contentJson.size()) +
                                 " offers shows only its countdown");
        }
        return;
    }
    std::vector<ShopStuffView> offers;
    for (const std::string& text : contentJson) {
        const auto offer = DecodeAs<ShopStuffView>(text, "offer");
        // A text that does not decode still takes its place with a default record. The count
        // therefore stays equal to that of contentJson, and a pair with one bad text keeps the
        // double layout with the good offer on its own side.
        offers.push_back(offer ? *offer : ShopStuffView());
    }
    if (offers.size() == 2 && twoOffersPrefab) {
        auto* instance = engine::TemplateLoader::Instantiate(*twoOffersPrefab, container);
        if (auto* script = instance ? instance->GetComponent<TwoOffersItemScript>() : nullptr) {
            script->InitItems(offers[0], offers[1]);
        }
    } else if (offers.size() == 1 && singleOfferPrefab) {
        auto* instance = engine::TemplateLoader::Instantiate(*singleOfferPrefab, container);
        if (auto* script = instance ? instance->GetComponent<SingleOfferItemScript>() : nullptr) {
            script->InitItems(offers[0]);
        }
    }
    // Ids are appended in the order of contentJson, left before right, and what the caller already
    // had in the list stays in front.
    for (const ShopStuffView& offer : offers) {
        productIds.push_back(offer.productId);
    }
}

void ShopOffersItemScript::DescribeFields(engine::FieldList<ShopOffersItemScript>& f) {
    using S = ShopOffersItemScript;
    f.Field("timerText", &S::timerText)
        .Field("container", &S::container)
        .Field("singleOfferPrefab", &S::singleOfferPrefab)
        .Field("twoOffersPrefab", &S::twoOffersPrefab);
}

// The card lives as long as its offers: one that does not decode or has no time left destroys its
// own object, and so does the end of the countdown. The offers must be filled before the timer
// starts, because the timer's name is built from the product ids FillOffers collects.
void ShopOffersItemScript::InitItems(SHOP_TAB, const std::string& stuffJson) {
    const auto card = Decode(stuffJson);
    if (!card || card->timeLeft <= 0) {
        engine::Object::Destroy(gameObject());
        return;
    }
    FillOffers(card->contentJson, container.Get(), singleOfferPrefab, twoOffersPrefab, productIds);
    if (auto* timers = QueueCoroutineManager::Instance) {
        // every offers card is an instance of the same template: its offers tell the countdowns apart
        std::string name = gameObject()->name();
        // A card object named "Offers" with the ids "a" and "b" gets the timer name "Offers_a_b".
        for (const std::string& id : productIds) {
            name += "_" + id;
        }
        // The timer belongs to the manager, not to the card, so it may end after the card is gone;
        // the Ref is tested before the object is destroyed.
        engine::Ref<engine::SceneObject> self(gameObject());
        timers->RunTimer(name, card->timeLeft, timerText.Get(), [self] {
            if (auto* object = self.Get()) {
                engine::Object::Destroy(object);
            }
        });
    }
}

}  // namespace Shop
