/*
 * Builds shop answers as nested JSON and plays them into a ShopBuffer inside the popup scene.
 * Offers are written into an offers card's contentJson, and cards are written and escaped into a
 * tab's content, so each level is a string within the next. Receive runs such an answer through
 * the buffer and lets the scene settle, after which a test looks at the objects or takes the
 * requests sent. The player's gold lives in static DataScript state, so it is reset both before
 * and after a test.
 */
#pragma once
// The popup scene of the building popups (real queue, host, the popup bundle's templates, countdowns,
// sprites answered at once) with the shop's components, the SHOP buffer and the player's gold.
#include "core/records/ShopCommand.hpp"
#include "core/records/ShopStuffView.hpp"
#include "core/records/ShopTab.hpp"
#include "core/net/JsonHelper.hpp"
#include "core/state/DataScript.hpp"
#include "engine/json/JsonMapper.hpp"
#include "engine/runtime/Scene.hpp"
#include "engine/ui/Canvas.hpp"
#include "framework/popups/PopupTabGroupScript.hpp"
#include "progression/shop/ShopBuffer.hpp"
#include "progression/shop/ShopComponentTypes.hpp"
#include "tests/base/popups/BuildingPopupsFixture.hpp"

#include <string>
#include <vector>

namespace ShopTests {

using BuildingPopupsTest::Sent;

// `price` lands in `value`. A timeLeft of 0 means no cooldown, otherwise it is in milliseconds.
inline Shop::ShopStuffView Card(std::int32_t itemId, std::int64_t price = 10, std::int64_t timeLeft = 0) {
    Shop::ShopStuffView card;
    card.stuffType = STUFF_TYPE::GOLD;
    card.value = price;
    card.itemId = itemId;
    card.timeLeft = timeLeft;
    card.stuffName = "Card " + std::to_string(itemId);
    card.stuffDesc = "desc " + std::to_string(itemId);
    card.purchasedItemUrl = "ab%localbundle%popup%1#shop_ore";
    return card;
}

// Sold by productId, so the item id and the price stay 0.
inline Shop::ShopStuffView Offer(const std::string& productId, std::int64_t timeLeft = 60000) {
    Shop::ShopStuffView offer = Card(0, 0, timeLeft);
    offer.productId = productId;
    return offer;
}

// An offers card holding the offers.
inline Shop::ShopStuffView OffersCard(const std::vector<Shop::ShopStuffView>& offers, std::int64_t timeLeft = 60000) {
    // The card's time is separate from that of its offers: it can be 0 while they still run.
    Shop::ShopStuffView card = Card(0, 0, timeLeft);
    for (const auto& offer : offers) {
        card.contentJson.push_back(engine::json::Write(offer));
    }
    return card;
}

// tabContent becomes an array of strings, each holding a card's JSON, and not an array of objects.
// Without cards it is [].
inline std::string Content(Shop::SHOP_TAB tab, const std::vector<Shop::ShopStuffView>& cards) {
    std::string json = "{\"shopTab\":" + std::to_string(static_cast<int>(tab)) + ",\"tabContent\":[";
    for (std::size_t i = 0; i < cards.size(); ++i) {
        json += (i ? "," : "") + JsonHelper::Escape(engine::json::Write(cards[i]));
    }
    return json + "]}";
}

class ShopFixture : public BuildingPopupsTest::BuildingPopupsFixture {
protected:
    void SetUp() override {
        BuildingPopupsFixture::SetUp();
        ShopComponentTypes::Register();
        engine::ComponentRegistry::Register<PopupTabGroupScript>("PopupTabGroupScript");
        engine::ComponentRegistry::Register<PopupTabGroupScript::TabButton>("PopupTabGroupScript::TabButton");
        DataScript::Reset();
        SetGold(1000);
        // a real canvas, so that the cards are laid out and the card area can scroll
        for (engine::SceneObject* root : engine::SceneManager::GetActiveScene()->roots()) {
            if (root->name() == "Canvas" && root->GetComponent<engine::ui::Canvas>() == nullptr) {
                root->AddComponent<engine::ui::Canvas>();
            }
        }
    }
    void TearDown() override {
        DataScript::Reset();
        BuildingPopupsFixture::TearDown();
    }
    void SetGold(std::int64_t amount) {
        StuffView gold;
        gold.stuffType = STUFF_TYPE::GOLD;
        gold.value = amount;
        DataScript::SetStuff(StuffKitView{{gold}});
    }
    void Receive(SHOP_COMMAND command, const std::string& data) {
        buffer.ExecuteCommand(static_cast<int>(command), data);
        Settle();
    }
    // SHOP requests since the last call.
    std::vector<Sent> TakeRequests() {
        std::vector<Sent> requests;
        for (auto& s : TakeSent()) {
            if (s.family == 6) {
                requests.push_back(std::move(s));
            }
        }
        return requests;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Frame(0.016);
        }
    }
    // A hidden parent counts as not shown, and so does a null object: a false result does not
    // prove that the object exists.
    static bool Shown(const engine::SceneObject* object) { return object != nullptr && object->activeInHierarchy(); }
    template <class C>
    static bool Shown(const engine::Ref<C>& component) {
        return component && component->gameObject()->activeInHierarchy();
    }

    ShopBuffer buffer;
};

}  // namespace ShopTests
