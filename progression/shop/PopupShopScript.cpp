/*
 * Shows a tabbed shop and rebuilds its cards when a tab's content arrives. InitItems caches the
 * card templates by tab and sets up the tab strip; a tab's action only sends a request, and the
 * answer comes back through the Messenger to SetShopContent. From there ChangeContent runs as a
 * task over several frames: it clears the container, has CreateCards build cards or empty slots,
 * and sets slotsPlaced_ once the layout has had time to settle. LateUpdate then turns visible
 * slots into cards. The changing flag and newContent keep two changes from overlapping.
 */
#include "progression/shop/PopupShopScript.hpp"

#include "core/bus/Messenger.hpp"
#include "core/records/ShopCommand.hpp"
#include "engine/log/Log.hpp"
#include "engine/templates/FieldList.hpp"
#include "engine/templates/TemplateLoader.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "progression/shop/ShopBuffer.hpp"
#include "progression/shop/ShopEvent.hpp"
#include "progression/shop/ShopItemScript.hpp"
#include "progression/shop/ShopSubscribeItemScript.hpp"
#include "framework/widgets/Ui.hpp"

#include <algorithm>
#include <array>

namespace Shop {

namespace {

constexpr float kFadeStep = 0.1F;
// A card may remove itself (an expired offer): the wait for the cards gives up after this many frames.
constexpr int kMaxCardWaitFrames = 3;

float Clamp01(float v) {
    return std::clamp(v, 0.0F, 1.0F);
}

}  // namespace

void PopupShopScript::DescribeFields(engine::FieldList<PopupShopScript>& f) {
    using S = PopupShopScript;
    f.Field("container", &S::container)
        .Field("shopPrefabs", &S::shopPrefabs)
        .Field("shopPrefabTabs", &S::shopPrefabTabs)
        .Field("tabGroupScript", &S::tabGroupScript)
        .Field("scroll", &S::scroll)
        .Field("headerScroll", &S::headerScroll)
        .Field("canvasGroup", &S::canvasGroup)
        .Field("closeBtn", &S::closeBtn)
        .Field("leftShadowImage", &S::leftShadowImage)
        .Field("rightShadowImage", &S::rightShadowImage);
}

void PopupShopScript::Awake() {
    Messenger<std::shared_ptr<ShopTabContentView>>::AddListener(
        SHOP_COMMAND::GET_SHOP_CONTENT,
        [this](const std::shared_ptr<ShopTabContentView>& content) { SetShopContent(content); }, gameObject());
    Messenger<std::string>::AddListener(
        SHOP_EVENT::PROCESS_PURCHASE, [this](const std::string& id) { OnPurchaseResult(id); }, gameObject());
    Ui::Bind(closeBtn.Get(), [this] { ClosePopup(); });
    if (auto* header = headerScroll.Get()) {
        header->onValueChanged.AddListener([this](engine::Vec2 p) { OnHeaderScrollValueChanged(p.x, p.y); });
    }
}

void PopupShopScript::ClosePopup() {
    if (closed_) {
        return;
    }
    closed_ = true;
    Popup::ClosePopup();
}

void PopupShopScript::InitItems(const std::shared_ptr<ShopView>& view) {
    currentView = view;
    if (!view) {
        return;
    }
    // The two lists are paired by index, so the loop stops at the shorter one. emplace keeps the
    // first template if a tab is listed twice. Clearing shopPrefabs afterwards makes a second
    // InitItems skip this block and reuse the cache.
    if (!shopPrefabs.empty()) {
        for (std::size_t i = 0; i < shopPrefabs.size() && i < shopPrefabTabs.size(); ++i) {
            prefabsCache.emplace(static_cast<SHOP_TAB>(shopPrefabTabs[i]), shopPrefabs[i]);
        }
        shopPrefabs.clear();
    }
    PopupTabGroupScript* tabs = tabGroupScript.Get();
    const auto start = static_cast<std::int32_t>(view->startTab);
    if (tabs == nullptr) {
        ShopBuffer::GetShopContent(start);
    } else if (!tabsInited) {
        // Each action captures its tab number by value, since the loop variable is gone by the
        // time a tab is clicked. tabsInited keeps the actions from being set again when the popup
        // is given another view.
        std::map<std::int32_t, std::function<void()>> actions;
        for (std::int32_t tab = 0; tab <= 4; ++tab) {
            actions[tab] = [tab] { ShopBuffer::GetShopContent(tab); };
        }
        tabsInited = true;
        tabs->SetOnTabClickedActions(actions, start, true);
    } else {
        tabs->SetButtonActive(start, true);
    }
    if (tabs != nullptr) {
        tabs->SetButtonGOActive(-1, false);
        for (const ShopTabView& tab : view->availableTabs) {
            tabs->SetButtonGOActive(static_cast<std::int32_t>(tab.shopTabType), true);
        }
    }
    StartTask(SetUpHeader());
}

engine::Task PopupShopScript::SetUpHeader() {
    // Content and header widths are compared only after a frame has ended, so that tab buttons
    // switched on or off in InitItems have had a chance to be laid out.
    co_await engine::EndOfFrame{};
    engine::ui::ScrollRect* header = headerScroll.Get();
    if (header == nullptr) {
        co_return;
    }
    const auto* own = engine::ui::RectTransform::Find(header->gameObject());
    const auto* content = header->content();
    const bool wider = own != nullptr && content != nullptr && content->size().x > own->size().x;
    // Tabs 900 wide in a header 700 wide scroll; at equal widths they do not, and both shadows are
    // made transparent below.
    header->SetHorizontal(wider);
    if (wider) {
        OnHeaderScrollValueChanged(header->horizontalNormalizedPosition(), header->verticalNormalizedPosition());
        co_return;
    }
    for (engine::ui::Image* shadow : {leftShadowImage.Get(), rightShadowImage.Get()}) {
        if (shadow != nullptr) {
            shadow->SetColor(engine::Color{1, 1, 1, 0});
        }
    }
}

void PopupShopScript::OnHeaderScrollValueChanged(float x, float) {
    if (auto* left = leftShadowImage.Get()) {
        // Each shadow fades over a tenth of the scroll range. The left one is clear up to x = 0.1
        // and full from 0.2, so x = 0.15 gives an alpha of 0.5. The right one mirrors it: full up
        // to 0.8, clear from 0.9.
        left->SetColor(engine::Color{1, 1, 1, Clamp01((x - 0.1F) * 10.0F)});
    }
    if (auto* right = rightShadowImage.Get()) {
        right->SetColor(engine::Color{1, 1, 1, Clamp01((0.9F - x) * 10.0F)});
    }
}

void PopupShopScript::SetShopContent(const std::shared_ptr<ShopTabContentView>& content) {
    if (!content) {
        engine::Log::Warning("Shop: GET_SHOP_CONTENT without content");
        return;
    }
    // A running ChangeContent picks newContent up at the end of its pass. The flag is raised
    // before the task starts, so a content arriving during one of the task's waits cannot start a
    // second task on the same container.
    if (changing) {
        newContent = *content;
        return;
    }
    changing = true;
    StartTask(ChangeContent(*content));
}

void PopupShopScript::OnPurchaseResult(const std::string& productId) {
    if (std::find(expectedProdIds.begin(), expectedProdIds.end(), productId) != expectedProdIds.end()) {
        ClosePopup();
    }
}

std::optional<bool> PopupShopScript::ScrollsWith(SHOP_TAB tab, std::size_t n) {
    // The grid limit agrees with the two rows set in AddLayout: ten cards fill five columns, and
    // an eleventh opens a sixth and turns scrolling on.
    switch (tab) {
        case SHOP_TAB::SPECIAL_OFFER:
            return n > 1;
        case SHOP_TAB::GOLD:
            return n > 3;
        case SHOP_TAB::SUBSCRIBE:
            return false;
        case SHOP_TAB::RESOURCES:
        case SHOP_TAB::ITEMS:
            return n > 10;
        default:
            return std::nullopt;
    }
}

namespace {

// The size the template gives its root; the grid sets its cells' sizes itself.
engine::Vec2 RootSize(const engine::Template& prefab) {
    engine::Vec2 size{100, 100};
    if (prefab.nodes().empty()) {
        return size;
    }
    for (const auto& binding : prefab.nodes()[0].rect) {
        if (binding.field != nullptr && binding.field->name == "sizeDelta" && binding.value != nullptr &&
            binding.value->is_array() && binding.value->as_array().size() == 2) {
            const auto& pair = binding.value->as_array();
            size = {static_cast<float>(pair[0].to_number<double>()), static_cast<float>(pair[1].to_number<double>())};
        }
    }
    return size;
}

bool Meets(const std::array<engine::Vec3, 4>& a, const std::array<engine::Vec3, 4>& b) {
    // Corner 0 holds the smallest x and y, corner 2 the largest. The comparisons are strict: a
    // card spanning x 500 to 876 does not meet a viewport spanning 0 to 500, as they only share an
    // edge.
    return a[0].x < b[2].x && a[2].x > b[0].x && a[0].y < b[2].y && a[2].y > b[0].y;
}

}  // namespace

void PopupShopScript::MakeCard(const engine::Template& prefab, SHOP_TAB tab, const std::string& text,
                               engine::SceneObject* parent) {
    auto* card = engine::TemplateLoader::Instantiate(prefab, parent);
    auto* script = card ? card->GetComponent<ShopItemScript>() : nullptr;
    if (script == nullptr) {
        return;
    }
    script->InitItems(tab, text);
    if (tab == SHOP_TAB::SPECIAL_OFFER) {
        if (auto* offers = dynamic_cast<ShopOffersItemScript*>(script)) {
            const auto& ids = offers->GetCurrentProductIds();
            expectedProdIds.insert(expectedProdIds.end(), ids.begin(), ids.end());
        }
    }
}

void PopupShopScript::CreateCards(const ShopTabContentView& content) {
    // Slots of the previous content are dropped first and slotsPlaced_ is lowered, so LateUpdate
    // leaves the new slots alone until ChangeContent has let the layout place them.
    slots_.clear();
    slotsPlaced_ = false;
    engine::SceneObject* parent = container.Get();
    const auto found = prefabsCache.find(content.shopTab);
    if (parent == nullptr || found == prefabsCache.end() || !found->second) {
        engine::Log::Warning("Shop: no card template for tab " +
                             std::to_string(static_cast<int>(content.shopTab)));
        return;
    }
    const engine::Template& prefab = *found->second;
    // The subscribe tab gets a single card that takes the whole list of texts, where the other
    // tabs get one card or slot per text.
    if (content.shopTab == SHOP_TAB::SUBSCRIBE) {
        auto* card = engine::TemplateLoader::Instantiate(prefab, parent);
        if (auto* carousel = card ? card->GetComponent<ShopSubscribeItemScript>() : nullptr) {
            carousel->InitItems(content.shopTab, content.tabContent);
        }
        return;
    }
    if (content.shopTab == SHOP_TAB::SPECIAL_OFFER) {
        for (const std::string& text : content.tabContent) {
            MakeCard(prefab, content.shopTab, text, parent);
        }
        return;
    }
    // LateUpdate builds cards from these long after this call has returned, so both are kept as
    // members, and the shared pointer keeps the template alive.
    slotPrefab_ = found->second;
    slotTab_ = content.shopTab;
    const engine::Vec2 size = RootSize(prefab);
    for (const std::string& text : content.tabContent) {
        auto* slot = engine::SceneObject::Create("CardSlot", parent);
        auto* rect = engine::ui::RectTransform::Of(slot);
        rect->SetAnchors({0, 1}, {0, 1});
        rect->SetPivot({0, 1});
        rect->SetSizeDelta(size);
        slots_.push_back({engine::Ref<engine::SceneObject>(slot), text});
    }
}

void PopupShopScript::LateUpdate() {
    if (slotsPlaced_ && !slots_.empty()) {
        FillVisibleSlots();
    }
}

// Builds cards for the slots in view and packs the waiting ones to the front of slots_ in the same
// pass. With slots A, B and C and only B in view, A stays at 0, B gets its card and leaves the
// list, C moves from 2 to 1, and the list shrinks to 2.
void PopupShopScript::FillVisibleSlots() {
    engine::ui::RectTransform* viewport = scroll ? scroll->viewport() : nullptr;
    if (viewport == nullptr || !slotPrefab_) {
        // nothing to measure against: build them all
        viewport = nullptr;
    }
    const auto view = viewport ? viewport->GetWorldCorners() : std::array<engine::Vec3, 4>{};
    std::size_t kept = 0;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        engine::SceneObject* object = slot.object.Get();
        if (object == nullptr) {
            continue;
        }
        auto* rect = engine::ui::RectTransform::Of(object);
        if (viewport != nullptr && !Meets(rect->GetWorldCorners(), view)) {
            if (kept != i) {
                slots_[kept] = std::move(slot);
            }
            ++kept;
            continue;
        }
        auto* card = engine::TemplateLoader::Instantiate(*slotPrefab_, object);
        if (card == nullptr) {
            continue;
        }
        auto* cardRect = engine::ui::RectTransform::Of(card);
        // Stretched anchors with a zero size delta make the card fill its slot, whatever size the
        // layout gives that slot.
        cardRect->SetAnchors({0, 0}, {1, 1});
        cardRect->SetPivot({0.5F, 0.5F});
        cardRect->SetSizeDelta({0, 0});
        cardRect->SetAnchoredPosition({0, 0});
        if (auto* script = card->GetComponent<ShopItemScript>()) {
            script->InitItems(slotTab_, slot.text);
        }
    }
    slots_.resize(kept);
}

void PopupShopScript::AddLayout(SHOP_TAB tab) {
    engine::SceneObject* parent = container.Get();
    if (parent == nullptr) {
        return;
    }
    switch (tab) {
        case SHOP_TAB::SPECIAL_OFFER:
            parent->AddComponent<engine::ui::HorizontalLayoutGroup>();
            break;
        case SHOP_TAB::GOLD: {
            auto* row = parent->AddComponent<engine::ui::HorizontalLayoutGroup>();
            row->SetChildControlWidth(false);
            row->SetChildControlHeight(false);
            row->SetChildForceExpandWidth(false);
            row->SetChildForceExpandHeight(false);
            break;
        }
        case SHOP_TAB::RESOURCES:
        case SHOP_TAB::ITEMS: {
            auto* grid = parent->AddComponent<engine::ui::GridLayoutGroup>();
            grid->SetConstraint(engine::ui::GridLayoutGroup::Constraint::FIXED_ROW_COUNT);
            grid->SetConstraintCount(2);
            grid->SetCellSize({376, 460});
            break;
        }
        default:
            break;
    }
}

engine::Task PopupShopScript::ChangeContent(ShopTabContentView content) {
    while (true) {
        engine::SceneObject* parent = container.Get();
        engine::ui::CanvasGroup* fade = canvasGroup.Get();
        const std::size_t n = content.tabContent.size();
        // The counts must agree as well as the tab, because another number of cards may change
        // whether the tab scrolls. A subscribe tab with three texts has one child, so it takes the
        // fading path even on a refresh.
        if (parent != nullptr && content.shopTab == currentTab && n == parent->childCount()) {
            // a refresh of the tab on show (after a purchase): in place, the scroll stays where it is
            Ui::Clear(parent);
            CreateCards(content);
            co_await engine::EndOfFrame{};
            slotsPlaced_ = true;
        } else {
            while (fade != nullptr && fade->alpha() > 0) {
                fade->SetAlpha(std::max(0.0F, fade->alpha() - kFadeStep));
                co_await engine::EndOfFrame{};
            }
            Ui::Clear(parent);
            CreateCards(content);
            if (auto* layout = parent ? parent->GetComponent<engine::ui::LayoutGroup>() : nullptr) {
                // The old layout group is removed ahead of the wait and the new tab's is added
                // after it, which gives the removal a frame to take effect before the container
                // gets another.
                engine::Object::Destroy(layout);
            }
            co_await engine::EndOfFrame{};
            AddLayout(content.shopTab);
            const std::optional<bool> scrolls = ScrollsWith(content.shopTab, n);
            if (scrolls && scroll) {
                scroll->SetEnabled(*scrolls);
            }
            if (scrolls.value_or(false) && scroll) {
                for (int i = 0; i < kMaxCardWaitFrames && parent != nullptr && parent->childCount() < n; ++i) {
                    co_await engine::EndOfFrame{};
                }
                co_await engine::EndOfFrame{};
                // The scroll position is relative to the content's size, so it is set after the
                // cards and the layout have had their frames. scroll is tested again because it
                // may have been destroyed during the waits.
                if (scroll) {
                    scroll->SetNormalizedPosition({0, 0});
                }
                co_await engine::EndOfFrame{};
            } else {
                if (container) {
                    engine::ui::RectTransform::Of(container.Get())->SetAnchoredPosition({0, 0});
                }
                co_await engine::EndOfFrame{};
            }
            // Until the layout has run, the slots may lie on top of one another and all seem to be
            // in view, and LateUpdate would then build every card at once.
            slotsPlaced_ = true;
            currentTab = content.shopTab;
            fade = canvasGroup.Get();
            while (fade != nullptr && fade->alpha() < 1) {
                fade->SetAlpha(std::min(1.0F, fade->alpha() + kFadeStep));
                co_await engine::EndOfFrame{};
            }
        }
        if (!newContent) {
            break;
        }
        // Moving from an optional's value leaves the optional engaged, so without the reset the
        // loop would go round again with a moved-from content.
        content = std::move(*newContent);
        newContent.reset();
    }
    // No wait lies between the last look at newContent and this line, so a content cannot arrive
    // in between and be left unshown.
    changing = false;
}

}  // namespace Shop
