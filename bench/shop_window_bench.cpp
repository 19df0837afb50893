// The shop window on its real templates, through the SHOP buffer and the real popup queue, headless with
// the offscreen renderer at 1280 x 720:
// - BM_ShopOpen/N: from the arrival of the shop view and of the content of its start tab (RESOURCES) with
//   N cards to the end of the first frame that draws those cards; N = 0 is the paired reference (the
//   window with an empty tab). Counters: the frames taken, the cards built and the cards inside the
//   visible card area (the others wait in slots until they are scrolled into view).
#include "PopupBenchScene.hpp"

#include "core/net/JsonHelper.hpp"
#include "core/records/ShopCommand.hpp"
#include "core/records/ShopStuffView.hpp"
#include "core/state/DataScript.hpp"
#include "engine/json/JsonMapper.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/ui/CanvasSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/popups/PopupTabGroupScript.hpp"
#include "progression/shop/PopupShopScript.hpp"
#include "progression/shop/ShopBuffer.hpp"
#include "progression/shop/ShopComponentTypes.hpp"
#include "progression/shop/ShopItemScript.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

std::string Content(int cards) {
    std::string json = R"({"shopTab":2,"tabContent":[)";
    for (int i = 0; i < cards; ++i) {
        Shop::ShopStuffView card;
        card.stuffType = STUFF_TYPE::GOLD;
        card.value = 10 + i;
        card.itemId = i;
        card.url = "shop_gold";
        card.purchasedItemUrl = "shop_ore";
        card.stuffDesc = std::to_string(1000 * (i + 1)) + " ore";
        json += (i ? "," : "") + JsonHelper::Escape(engine::json::Write(card));
    }
    return json + "]}";
}

class Scene : public benchscene::PopupBenchScene {
public:
    Scene() {
        ShopComponentTypes::Register();
        engine::ComponentRegistry::Register<PopupTabGroupScript>("PopupTabGroupScript");
        engine::ComponentRegistry::Register<PopupTabGroupScript::TabButton>("PopupTabGroupScript::TabButton");
        DataScript::Reset();
        StuffView gold;
        gold.stuffType = STUFF_TYPE::GOLD;
        gold.value = 100;
        DataScript::SetStuff(StuffKitView{{gold}});
    }
    ShopBuffer buffer;
};

// Cards whose rectangle meets the card area's viewport.
int VisibleCards(Shop::PopupShopScript& shop) {
    auto* viewport = shop.scroll && shop.scroll->viewport() ? shop.scroll->viewport() : nullptr;
    if (viewport == nullptr || !shop.container) {
        return 0;
    }
    const auto view = viewport->GetWorldCorners();
    int visible = 0;
    for (auto* card : shop.container->children()) {
        const auto r = engine::ui::RectTransform::Of(card)->GetWorldCorners();
        const bool meets = r[0].x < view[2].x && r[2].x > view[0].x && r[0].y < view[2].y && r[2].y > view[0].y;
        visible += meets ? 1 : 0;
    }
    return visible;
}

void BM_ShopOpen(benchmark::State& state) {
    Scene scene;
    const int n = static_cast<int>(state.range(0));
    const std::string view = R"({"availableTabs":[{"shopTabType":1},{"shopTabType":2}],"startTab":2})";
    const std::string content = Content(n);
    int frames = 0;
    double created = 0;
    double visible = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        scene.buffer.ExecuteCommand(static_cast<int>(SHOP_COMMAND::GET_SHOP), view);
        frames = scene.FramesUntilShown<Shop::PopupShopScript>();
        auto* shop = scene.OnShow<Shop::PopupShopScript>();
        if (shop == nullptr) {
            state.SkipWithError("the shop did not open");
            return;
        }
        scene.buffer.ExecuteCommand(static_cast<int>(SHOP_COMMAND::GET_SHOP_CONTENT), content);
        // fade out, slots, layout; the next frame builds the cards in view and draws them
        while (shop->currentTab != Shop::SHOP_TAB::RESOURCES && frames < 60) {
            scene.Frame();
            ++frames;
        }
        scene.Frame();
        ++frames;
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        created = 0;
        for (auto* slot : shop->container->children()) {
            created += slot->GetComponentInChildren<Shop::ShopItemScript>() != nullptr ? 1 : 0;
        }
        engine::ui::CanvasSystem::Layout();
        visible = VisibleCards(*shop);
        shop->ClosePopup();
        scene.Frame();
        scene.Frame();
    }
    state.counters["frames"] = frames;
    state.counters["cardsCreated"] = created;
    state.counters["cardsVisible"] = visible;
}

}  // namespace

BENCHMARK(BM_ShopOpen)->Arg(0)->Arg(40)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
