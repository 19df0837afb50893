#pragma once
// The shop window: a strip of tabs and the cards of the selected tab, which the server sends as JSON
// texts. One content change runs at a time (fade out, rebuild, layout, fade in); a content that arrives
// meanwhile waits, a later one replacing it. Closes when a special offer it has shown is paid.
#include "engine/runtime/Object.hpp"
#include "engine/runtime/Task.hpp"
#include "engine/templates/Template.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "framework/popups/Popup.hpp"
#include "framework/popups/PopupTabGroupScript.hpp"
#include "framework/popups/records/ShopView.hpp"
#include "framework/widgets/SingleActionButton.hpp"
#include "progression/shop/ShopTabContentView.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
template <class T>
class FieldList;
}

namespace Shop {

class PopupShopScript : public Popup<ShopView> {
public:
    engine::Ref<engine::SceneObject> container;
    // The card template of each tab: shopPrefabs[i] is the template of tab shopPrefabTabs[i].
    std::vector<std::shared_ptr<engine::Template>> shopPrefabs;
    std::vector<std::int32_t> shopPrefabTabs;
    engine::Ref<PopupTabGroupScript> tabGroupScript;
    engine::Ref<engine::ui::ScrollRect> scroll;
    engine::Ref<engine::ui::ScrollRect> headerScroll;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ref<SingleActionButton> closeBtn;
    engine::Ref<engine::ui::Image> leftShadowImage;
    engine::Ref<engine::ui::Image> rightShadowImage;

    std::vector<std::string> expectedProdIds;
    std::map<SHOP_TAB, std::shared_ptr<engine::Template>> prefabsCache;
    bool tabsInited = false;
    bool changing = false;
    std::optional<ShopTabContentView> newContent;
    SHOP_TAB currentTab = SHOP_TAB::UNKNOWN;

    void Awake() override;
    // Fills the card slots that have come into view.
    void LateUpdate() override;

    using Popup::InitItems;
    void InitItems(const std::shared_ptr<ShopView>& view) override;
    using Popup::ClosePopup;
    void ClosePopup() override;
    void SetShopContent(const std::shared_ptr<ShopTabContentView>& content);
    void OnPurchaseResult(const std::string& productId);
    void OnHeaderScrollValueChanged(float x, float y);

    // Whether a tab of n cards scrolls; none: the tab leaves scrolling as it was.
    static std::optional<bool> ScrollsWith(SHOP_TAB tab, std::size_t n);

    std::string TypeName() const override { return "Shop::PopupShopScript"; }
    static void DescribeFields(engine::FieldList<PopupShopScript>& f);

private:
    engine::Task ChangeContent(ShopTabContentView content);
    engine::Task SetUpHeader();
    void CreateCards(const ShopTabContentView& content);
    void AddLayout(SHOP_TAB tab);
    // A card made at once under container (the offers card may remove itself, so it takes no slot).
    void MakeCard(const engine::Template& prefab, SHOP_TAB tab, const std::string& text, engine::SceneObject* parent);
    void FillVisibleSlots();

    // Cards of the grid and row tabs wait in slots of their size until they come into view: only what
    // the player can see is built.
    struct Slot {
        engine::Ref<engine::SceneObject> object;
        std::string text;
    };
    std::vector<Slot> slots_;
    std::shared_ptr<engine::Template> slotPrefab_;
    SHOP_TAB slotTab_ = SHOP_TAB::UNKNOWN;
    // Set once the slots have their places in the tab's layout.
    bool slotsPlaced_ = false;

    bool closed_ = false;
};

}  // namespace Shop
