#pragma once
// The actions behind the HUD's buttons and every other "open that window" link: each sends its request
// (or queues the client-built popup, or starts the scene switch); the server's reply opens the window.
// Argument-free actions are made once and shared; actions with an argument read it when they run.
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class SingleActionButton;

class UIButtonsScript {
public:
    enum class BUTTON_TYPE {
        UNKNOWN = 0,
        PROFILE = 1,
        VIP = 2,
        PROVINCES = 3,
        WORLD = 4,
        BASE = 5,
        CHAT = 6,
        MAIL = 7,
        ARMY = 8,
        HEROES = 9,
        DAILY_QUESTS = 10,
        BONUS = 11,
        SHOP = 12,
        DEFENCE = 13,
        EVENTS = 14,
        RANKS = 15,
        PAID_QUESTS = 16,
        DAILY_BONUS = 17,
        WEEKLY_BONUS = 18,
        SETTINGS = 19,
        SUPPORT = 20,
        NEWS = 21,
        OFFERS = 22,
    };
    BOOST_DESCRIBE_NESTED_ENUM(BUTTON_TYPE, UNKNOWN, PROFILE, VIP, PROVINCES, WORLD, BASE, CHAT, MAIL, ARMY,
                               HEROES, DAILY_QUESTS, BONUS, SHOP, DEFENCE, EVENTS, RANKS, PAID_QUESTS,
                               DAILY_BONUS, WEEKLY_BONUS, SETTINGS, SUPPORT, NEWS, OFFERS)

    using Action = std::shared_ptr<const std::function<void()>>;
    using Args = std::optional<std::vector<std::string>>;

    // The requests of the feature layers, which sit above the HUD: the client installs their buffers'
    // request methods at start-up. One left empty logs an error when its action runs.
    struct FeatureRequests {
        std::function<void(std::int32_t tabType, std::int64_t openId)> getReportPopup;
        std::function<void()> getArmy;
        std::function<void(std::int32_t actionType)> getHeroesList;
        std::function<void()> getDailyQuests;
        std::function<void()> getPaidQuests;
        std::function<void()> getDailyBonusInfo;
        std::function<void()> getWeeklyBonusInfo;
        std::function<void(std::int32_t tab)> getShop;
        std::function<void()> getOffers;
        std::function<void()> openSupport;
        std::function<void()> getNews;
    };
    static void SetFeatureRequests(FeatureRequests requests);
    static const FeatureRequests& featureRequests();

    static Action GetButtonAction(BUTTON_TYPE type, const Args& args,
                                  SingleActionButton* buttonComponent = nullptr);
    static Action GetButtonAction(BUTTON_TYPE type, SingleActionButton* buttonComponent = nullptr);
    static Action GetButtonAction(BUTTON_TYPE type, std::int32_t value, SingleActionButton* buttonComponent);
    static Action GetButtonAction(BUTTON_TYPE type, std::int64_t value, SingleActionButton* buttonComponent);
    static Action GetButtonAction(BUTTON_TYPE type, float value, SingleActionButton* buttonComponent);
    static Action GetButtonAction(BUTTON_TYPE type, const std::string& value,
                                  SingleActionButton* buttonComponent);

    // Whether the last SHOP request came without an argument array.
    static bool wrongArgs() { return wrongArgs_; }

    static void OpenProfile(std::int64_t userId);
    static void OpenVIP();
    static void OpenShop(std::int32_t tab);
    static void SwitchToProvinces();
    static void SwitchToWorld();
    static void SwitchToBase();
    static void OpenChat();
    static void OpenMail(std::int64_t withUserId);
    static void OpenArmy();
    static void OpenHeroes(std::int32_t type);
    static void OpenDailyQuests();
    static void OpenBonus();
    static void Defence();
    static void OpenRanks();
    static void OpenPaidQuests();
    static void OpenDailyBonus();
    static void OpenWeeklyBonus();
    static void OpenEvent(std::int32_t eventTypeId);
    static void OpenSettings();
    static void OpenSupport();
    static void OpenNews();
    static void OpenOffers();

    // Element id of args as a decimal number; -1 (logged) when it is missing or does not parse.
    static std::int64_t GetLongValue(const Args& args, std::size_t id);
    static std::int32_t GetIntValue(const Args& args, std::size_t id);

    // Forgets the shared actions (tests).
    static void ResetCache();

private:
    static inline bool wrongArgs_ = false;
};
