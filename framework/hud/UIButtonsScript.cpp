/*
 * Turns a button type and an optional argument into a shared callable and, when a button is given,
 * sets it as that button's click. The typed overloads turn their value into text and end in the
 * Args overload, which picks the operation. Argument-free operations come from a cache; the others
 * get a fresh closure that parses its text when it runs. A running action reaches UserBuffer,
 * SceneExtension, a popup view or an installed feature request. Requests and cache are
 * process-wide, so the requests must be installed before an action needs one.
 */
#include "framework/hud/UIButtonsScript.hpp"

#include "core/records/EventType.hpp"
#include "core/startup/SCENE.hpp"
#include "core/startup/SceneExtension.hpp"
#include "core/state/UserBuffer.hpp"
#include "engine/log/Log.hpp"
#include "framework/notifications/UINotificationsManager.hpp"
#include "framework/popups/records/ChatView.hpp"
#include "framework/widgets/SingleActionButton.hpp"

#include <boost/describe/enum_to_string.hpp>

#include <charconv>
#include <limits>
#include <map>

namespace {

using TYPE = UIButtonsScript::BUTTON_TYPE;

// Built on first use with every request empty, so an action that runs before SetFeatureRequests
// can log an error but cannot crash on an unbuilt object.
UIButtonsScript::FeatureRequests& Requests() {
    static UIButtonsScript::FeatureRequests requests;
    return requests;
}

// Holds one entry per argument-free type that has been asked for. Actions with an argument stay
// out, because the type alone would not tell two arguments apart.
std::map<TYPE, UIButtonsScript::Action>& Cache() {
    static std::map<TYPE, UIButtonsScript::Action> cache;
    return cache;
}

std::string TypeName(TYPE type) {
    // Values outside the enum have no described name and give nullptr; they are logged as their
    // number, so 99 becomes "99".
    const char* name = boost::describe::enum_to_string(type, nullptr);
    return name ? std::string(name) : std::to_string(static_cast<int>(type));
}

// A feature's request, or an error line when the client installed none.
template <class F, class... A>
void Call(const F& request, const char* what, A... args) {
    // Calling an empty std::function throws std::bad_function_call; the test turns that into a log
    // line naming the feature.
    if (request) {
        request(args...);
    } else {
        engine::Log::Error(std::string("No request installed for ") + what);
    }
}

// The operation of an argument-free type; nullptr for the others.
void (*ArgumentFree(TYPE type))() {
    switch (type) {
        case TYPE::VIP:
            return &UIButtonsScript::OpenVIP;
        case TYPE::PROVINCES:
            return &UIButtonsScript::SwitchToProvinces;
        case TYPE::WORLD:
            return &UIButtonsScript::SwitchToWorld;
        case TYPE::BASE:
            return &UIButtonsScript::SwitchToBase;
        case TYPE::CHAT:
            return &UIButtonsScript::OpenChat;
        case TYPE::ARMY:
            return &UIButtonsScript::OpenArmy;
        case TYPE::DAILY_QUESTS:
            return &UIButtonsScript::OpenDailyQuests;
        case TYPE::BONUS:
            return &UIButtonsScript::OpenBonus;
        case TYPE::DEFENCE:
            return &UIButtonsScript::Defence;
        case TYPE::RANKS:
            return &UIButtonsScript::OpenRanks;
        case TYPE::PAID_QUESTS:
            return &UIButtonsScript::OpenPaidQuests;
        case TYPE::DAILY_BONUS:
            return &UIButtonsScript::OpenDailyBonus;
        case TYPE::WEEKLY_BONUS:
            return &UIButtonsScript::OpenWeeklyBonus;
        case TYPE::SETTINGS:
            return &UIButtonsScript::OpenSettings;
        case TYPE::SUPPORT:
            return &UIButtonsScript::OpenSupport;
        case TYPE::NEWS:
            return &UIButtonsScript::OpenNews;
        case TYPE::OFFERS:
            return &UIButtonsScript::OpenOffers;
        // Takes UNKNOWN, values outside the enum and the types that need an argument;
        // GetButtonAction handles the latter before it asks here.
        default:
            return nullptr;
    }
}

UIButtonsScript::Action MakeAction(std::function<void()> f) {
    return std::make_shared<const std::function<void()>>(std::move(f));
}

template <class N>
std::string Text(N value) {
    return std::to_string(value);
}

}  // namespace

// Replaces the whole set, so a request left empty here is lost even if it was installed earlier.
// Actions already handed out use the new set, since they look their request up when they run.
void UIButtonsScript::SetFeatureRequests(FeatureRequests requests) {
    Requests() = std::move(requests);
}

const UIButtonsScript::FeatureRequests& UIButtonsScript::featureRequests() {
    return Requests();
}

// Returns nullptr when no action can be made; the button then keeps the click it had. The
// overloads below all end here.
UIButtonsScript::Action UIButtonsScript::GetButtonAction(BUTTON_TYPE type, const Args& args,
                                                         SingleActionButton* buttonComponent) {
    // Reset on each call, whatever the type, so the flag has to be read before the next
    // GetButtonAction; running an EVENTS action can also make such a call.
    wrongArgs_ = false;
    Action action;
    switch (type) {
        case TYPE::PROFILE:
            // args is captured by value because the closure may outlive the caller's vector. A
            // missing or malformed element is noticed when the action runs, and the operation then
            // receives -1.
            action = MakeAction([args] { OpenProfile(GetLongValue(args, 0)); });
            break;
        case TYPE::MAIL:
            action = MakeAction([args] { OpenMail(GetLongValue(args, 0)); });
            break;
        case TYPE::HEROES:
            action = MakeAction([args] { OpenHeroes(GetIntValue(args, 0)); });
            break;
        case TYPE::EVENTS:
            action = MakeAction([args] { OpenEvent(GetIntValue(args, 0)); });
            break;
        case TYPE::SHOP:
            // SHOP is refused up front when it has no element to read, while the other types with
            // an argument still get an action.
            wrongArgs_ = !args || args->empty();
            if (!wrongArgs_) {
                action = MakeAction([args] { OpenShop(GetIntValue(args, 0)); });
            }
            break;
        default:
            if (auto* operation = ArgumentFree(type)) {
                // operator[] inserts an empty slot on first use, which is filled once; later calls
                // for the type return the same object.
                auto& slot = Cache()[type];
                if (!slot) {
                    slot = MakeAction(operation);
                }
                action = slot;
            }
            break;
    }
    // Reached for SHOP without arguments and for types that have no operation.
    if (!action) {
        engine::Log::Error("Can`t get action for type: " + TypeName(type));
        return nullptr;
    }
    if (buttonComponent != nullptr) {
        // The click holds its own shared_ptr, so the action stays alive after ResetCache or after
        // the caller drops the result.
        buttonComponent->SetOnClick([action] { (*action)(); }, true);
    }
    return action;
}

UIButtonsScript::Action UIButtonsScript::GetButtonAction(BUTTON_TYPE type,
                                                         SingleActionButton* buttonComponent) {
    // Passes one element rather than none, so even SHOP gets past its argument check.
    return GetButtonAction(type, Args(std::vector<std::string>{std::string()}), buttonComponent);
}

UIButtonsScript::Action UIButtonsScript::GetButtonAction(BUTTON_TYPE type, std::int32_t value,
                                                         SingleActionButton* buttonComponent) {
    return GetButtonAction(type, Text(value), buttonComponent);
}

UIButtonsScript::Action UIButtonsScript::GetButtonAction(BUTTON_TYPE type, std::int64_t value,
                                                         SingleActionButton* buttonComponent) {
    return GetButtonAction(type, Text(value), buttonComponent);
}

UIButtonsScript::Action UIButtonsScript::GetButtonAction(BUTTON_TYPE type, float value,
                                                         SingleActionButton* buttonComponent) {
    // to_chars writes the shortest text that reads back as the same float, independent of locale,
    // and 64 characters are ample. It adds no terminating zero, so result.ptr marks the end: 3.0f
    // becomes "3".
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return GetButtonAction(type, std::string(text, result.ptr), buttonComponent);
}

UIButtonsScript::Action UIButtonsScript::GetButtonAction(BUTTON_TYPE type, const std::string& value,
                                                         SingleActionButton* buttonComponent) {
    return GetButtonAction(type, Args(std::vector<std::string>{value}), buttonComponent);
}

std::int64_t UIButtonsScript::GetLongValue(const Args& args, std::size_t id) {
    if (args && id < args->size()) {
        const std::string& text = (*args)[id];
        std::int64_t value = 0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text must be consumed: "12" gives 12, while "12a", a leading space or a number
        // beyond 64 bits falls through to the error. As -1 is also a valid number, the result
        // alone does not show a failure.
        if (result.ec == std::errc() && result.ptr == text.data() + text.size()) {
            return value;
        }
    }
    engine::Log::Error("Can`t parse param with id: " + std::to_string(id));
    return -1;
}

std::int32_t UIButtonsScript::GetIntValue(const Args& args, std::size_t id) {
    const std::int64_t value = GetLongValue(args, id);
    // Rejects what the cast would change, such as 3000000000. The -1 of a failed GetLongValue is
    // in range, so that failure is logged once, not twice.
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        engine::Log::Error("Can`t parse param with id: " + std::to_string(id));
        return -1;
    }
    return static_cast<std::int32_t>(value);
}

void UIButtonsScript::ResetCache() {
    // Actions already held by buttons or callers keep working; the next request for a type makes a
    // new one.
    Cache().clear();
}

void UIButtonsScript::OpenProfile(std::int64_t userId) {
    UserBuffer::GetUserProfile(userId);
}

void UIButtonsScript::OpenVIP() {
    UserBuffer::GetVipInfo();
}

void UIButtonsScript::OpenShop(std::int32_t tab) {
    Call(Requests().getShop, "the shop", tab);
}

void UIButtonsScript::SwitchToProvinces() {
    SceneExtension::Load(SCENE::PROVINCE());
}

void UIButtonsScript::SwitchToWorld() {
    SceneExtension::Load(SCENE::WORLD());
}

void UIButtonsScript::SwitchToBase() {
    SceneExtension::Load(SCENE::BASE());
}

void UIButtonsScript::OpenChat() {
    // The popup is filled in and queued here, without a request to wait for.
    auto view = std::make_shared<ChatView>();
    view->priority = 1;
    view->prefabUrl = "ab%localbundle%popup%1#GlobalChat";
    view->addToQueue();
}

void UIButtonsScript::OpenMail(std::int64_t withUserId) {
    constexpr std::int32_t MAIL_TAB = 0;
    Call(Requests().getReportPopup, "the mail", MAIL_TAB, withUserId);
}

void UIButtonsScript::OpenArmy() {
    Call(Requests().getArmy, "the army");
}

void UIButtonsScript::OpenHeroes(std::int32_t type) {
    Call(Requests().getHeroesList, "the heroes list", type);
}

void UIButtonsScript::OpenDailyQuests() {
    // The notifications manager may be absent; the quests are requested all the same.
    if (auto* manager = UINotificationsManager::instance.Get()) {
        manager->ResetNotifications(NOTIFICATION_TYPE::DAILY_QUEST);
    }
    Call(Requests().getDailyQuests, "the daily quests");
}

void UIButtonsScript::OpenBonus() {
    Call(Requests().getDailyBonusInfo, "the daily bonus");
}

void UIButtonsScript::Defence() {
    SwitchToProvinces();
}

void UIButtonsScript::OpenRanks() {
    UserBuffer::GetRanksInfo();
}

void UIButtonsScript::OpenPaidQuests() {
    Call(Requests().getPaidQuests, "the paid quests");
}

void UIButtonsScript::OpenDailyBonus() {
    // Sends the same request as BONUS, though the two types have separate cache entries.
    OpenBonus();
}

void UIButtonsScript::OpenWeeklyBonus() {
    Call(Requests().getWeeklyBonusInfo, "the weekly bonus");
}

// Maps an event type to the argument-free button type that opens it and runs that type's shared
// action. None of the mapped types is EVENTS, so the call cannot loop back here; other event types
// do nothing and log nothing.
void UIButtonsScript::OpenEvent(std::int32_t eventTypeId) {
    TYPE type;
    switch (static_cast<UI::EVENT_TYPE>(eventTypeId)) {
        case UI::EVENT_TYPE::PROGRESSIVE_BONUS:
            type = TYPE::BONUS;
            break;
        case UI::EVENT_TYPE::WEEKLY_BONUS:
            type = TYPE::WEEKLY_BONUS;
            break;
        case UI::EVENT_TYPE::PAID_QUESTS:
            type = TYPE::PAID_QUESTS;
            break;
        case UI::EVENT_TYPE::OFFERS:
            type = TYPE::OFFERS;
            break;
        default:
            return;
    }
    if (auto action = GetButtonAction(type)) {
        (*action)();
    }
}

void UIButtonsScript::OpenSettings() {
    UserBuffer::GetSettings();
}

void UIButtonsScript::OpenSupport() {
    Call(Requests().openSupport, "the support desk");
}

void UIButtonsScript::OpenNews() {
    Call(Requests().getNews, "the news");
}

void UIButtonsScript::OpenOffers() {
    Call(Requests().getOffers, "the offers");
}
