/*
 * Keeps the resource counters in step with the player's inventory. Records from the template
 * collect in resourcesInfo; Awake moves them into a map keyed by full stuff name, subscribes to
 * inventory messages and asks for the first one. Each kit that arrives replaces currentView and
 * redraws the counters it has entries for. During a collection Add raises the local copy in
 * currentView, until the next kit overwrites it.
 */
#include "base/base/ResourcesGroupCanvasScript.hpp"

#include "base/base/BaseBuildingCellScript.hpp"
#include "framework/stuff/StuffHelper.hpp"
#include "core/bus/Messenger.hpp"
#include "core/net/BufferExtension.hpp"
#include "core/net/CommandFamily.hpp"
#include "core/records/ShopCommand.hpp"
#include "core/records/Stuff.hpp"
#include "core/state/UserBuffer.hpp"
#include "core/state/UserCommand.hpp"
#include "engine/log/Log.hpp"
#include "engine/templates/FieldList.hpp"

#include <boost/describe/enum_to_string.hpp>

void ResourcesGroupCanvasScript::DescribeFields(engine::FieldList<ResourcesGroupCanvasScript>& f) {
    // [{"stuffType": 0, "subType": "WOOD", "parentGO": "#Wood", "textComponent": "#Wood/Amount", ...}]
    f.Custom("resourcesInfo", [](ResourcesGroupCanvasScript& c, const boost::json::value& value,
                                 engine::FieldContext& context) {
        // Records are only gathered here; Awake builds their keys and files them in the map.
        engine::fields::ForEachRecord(value, "counters", [&](const boost::json::object& entry) {
            Resource counter;
            engine::fields::ReadKey(entry, "stuffType", counter.stuffType, context);
            engine::fields::ReadKey(entry, "subType", counter.subType, context);
            engine::fields::ReadKey(entry, "parentGO", counter.parentGO, context);
            engine::fields::ReadKey(entry, "textComponent", counter.textComponent, context);
            engine::fields::ReadKey(entry, "buttonComponent", counter.buttonComponent, context);
            engine::fields::ReadKey(entry, "iconComponent", counter.iconComponent, context);
            engine::fields::ReadKey(entry, "shopTab", counter.shopTab, context);
            c.resourcesInfo.push_back(std::move(counter));
        });
    });
    f.Field("animationScript", &ResourcesGroupCanvasScript::animationScript);
}

void ResourcesGroupCanvasScript::Awake() {
    for (auto& counter : resourcesInfo) {
        // The move is only a cast until the assignment runs, so the key is still built from an
        // intact subType. AddWood finds its counter only if this name comes out as RESOURCES_WOOD.
        // When two records share a name, the last one stays.
        resources[FullStuffName(Stuff(counter.stuffType, counter.subType))] = std::move(counter);
    }
    resourcesInfo.clear();
    // Subscribed before the request below goes out, so the reply finds a listener.
    Messenger<std::shared_ptr<StuffKitView>>::AddListener(
        USER_COMMAND::GET_USER_STUFF, [this](const std::shared_ptr<StuffKitView>& kit) { InitItems(kit); },
        gameObject());
    UserBuffer::GetUserStuff();
}

const ResourcesGroupCanvasScript::Resource* ResourcesGroupCanvasScript::Find(const std::string& key) const {
    const auto found = resources.find(key);
    return found == resources.end() ? nullptr : &found->second;
}

// Copies the amounts into the counter and redraws it. Both InitItems and Add end here, so a server
// amount and a local count-up are formatted alike.
void ResourcesGroupCanvasScript::Show(Resource& counter, const StuffView& stuff) {
    counter.currentValue = stuff.value;
    counter.maxValue = stuff.max;
    if (auto* text = counter.textComponent.Get()) {
        text->SetText(StuffHelper::GetFormattedStuffAmount(
            stuff, StuffHelper::STUFF_VIEW_TYPE::VALUE_SLASH_MAX, true, false, false));
    }
    if (auto* button = counter.buttonComponent.Get()) {
        // the shop window belongs to the shop feature: the base only asks the server for it
        const std::int32_t tab = counter.shopTab;
        // The handler captures the tab number by value and so does not depend on the counter
        // staying where it is.
        button->SetOnClick(
            [tab] { BufferExtension::Send(COMMAND_FAMILY::SHOP, SHOP_COMMAND::GET_SHOP, tab); });
    }
}

void ResourcesGroupCanvasScript::InitItems(const std::shared_ptr<StuffKitView>& kit) {
    if (!kit) {
        engine::Log::Error("Null view!");
        return;
    }
    // Entries missing from the new kit are dropped. Their counters keep the last text, and Add
    // ignores them until a kit lists them again.
    currentView.clear();
    for (const auto& stuff : kit->stuffs) {
        currentView[FullStuffName(stuff)] = stuff;
    }
    for (const auto& [key, stuff] : currentView) {
        // The kit may hold stuffs that have no counter on this screen; those stay in currentView
        // without being drawn.
        auto counter = resources.find(key);
        if (counter != resources.end()) {
            Show(counter->second, stuff);
        }
    }
}

// Needs both a counter and an inventory entry, so nothing happens before the first kit has
// arrived. With a value of 500 and a delta of 123 the entry becomes 623, and the next arrival
// builds on that.
void ResourcesGroupCanvasScript::Add(const std::string& key, std::int64_t delta) {
    auto counter = resources.find(key);
    auto stuff = currentView.find(key);
    if (counter == resources.end() || stuff == currentView.end()) {
        return;
    }
    stuff->second.value += delta;
    Show(counter->second, stuff->second);
}

// Ore and wood map to the prefixed keys that AddOre and AddWood use; the other named kinds map to
// their bare enumerator name, so GOLD_COINS gives "GOLD_COINS". UNKNOWN and values outside the
// enum give an empty string.
std::string ResourcesGroupCanvasScript::CounterKey(RES_TYPE type) {
    switch (type) {
        case RES_TYPE::ORE:
            return ORE_KEY;
        case RES_TYPE::WOOD:
            return WOOD_KEY;
        case RES_TYPE::GOLD_COINS:
        case RES_TYPE::ACCOUNT_EXP:
        case RES_TYPE::VIP_POINTS:
        case RES_TYPE::TALENT_BOOK:
        case RES_TYPE::ENCHANT_SCROLL: {
            // The nullptr is what comes back for an undescribed value. It must be caught below,
            // since a std::string cannot be built from a null pointer.
            const char* name = boost::describe::enum_to_string(type, nullptr);
            return name != nullptr ? name : "";
        }
        default:
            return "";
    }
}

void ResourcesGroupCanvasScript::ShowCollectResourcesAnimation(const UI::CollectResourcesResultView& result,
                                                               const Base::BaseBuildingCellScript& cell) {
    auto* runner = animationScript.Get();
    if (runner == nullptr) {
        return;
    }
    // A kind without a counter on this screen plays no effect at all.
    const Resource* counter = Find(CounterKey(result.resType));
    if (counter == nullptr) {
        return;
    }
    // Stays empty for kinds other than ore and wood. The animation tests it before calling, so
    // those counters change only when the inventory arrives.
    std::function<void(std::int64_t)> add;
    // Particles arrive long after this call returns, when the component may already be destroyed;
    // the callback then finds null and does nothing.
    engine::Ref<engine::Component> self(this);
    if (result.resType == RES_TYPE::ORE || result.resType == RES_TYPE::WOOD) {
        const bool ore = result.resType == RES_TYPE::ORE;
        add = [self, ore](std::int64_t delta) {
            if (auto* counters = static_cast<ResourcesGroupCanvasScript*>(self.Get())) {
                ore ? counters->AddOre(delta) : counters->AddWood(delta);
            }
        };
    }
    auto* icon = counter->iconComponent.Get();
    // Without an icon the effect still plays, with a null target.
    runner->ShowCollectResourceAnimation(result, cell, icon != nullptr ? icon->gameObject() : nullptr,
                                         std::move(add));
}
