#pragma once
// The popup kinds with their records, preset priorities and template names. Records preset their
// priority and template address from here (PopupView(POPUP_TYPE)); kinds whose record takes both
// from the server have no preset. Header-only, so command buffers in lower layers may use the records.
#include "framework/popups/PopupType.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

struct PopupTypeInfo {
    POPUP_TYPE type = POPUP_TYPE::UNKNOWN;
    std::string_view record;  // the record's full name; empty: no record of this kind
    bool hasPreset = false;   // priority and templateName are preset by the record's constructor
    std::int32_t priority = 0;
    std::string_view templateName;  // after LOCAL_POPUP_BUNDLE
    bool presetsType = false;       // the record's constructor also sets `type`
};

class PopupTypeTable {
public:
    // The built-in bundle's popup templates.
    static constexpr std::string_view LOCAL_POPUP_BUNDLE = "ab%localbundle%popup%1#";

    static std::span<const PopupTypeInfo> All() { return kTable; }

    // The row of a kind, or nullptr for a value that names no kind.
    static const PopupTypeInfo* Find(POPUP_TYPE type) {
        const auto it = std::find_if(kTable.begin(), kTable.end(),
                                     [type](const PopupTypeInfo& info) { return info.type == type; });
        return it == kTable.end() ? nullptr : &*it;
    }
    static bool IsKnown(POPUP_TYPE type) { return Find(type) != nullptr; }

    // "ab%localbundle%popup%1#" + templateName.
    static std::string LocalPrefabUrl(std::string_view templateName) {
        std::string url(LOCAL_POPUP_BUNDLE);
        url += templateName;
        return url;
    }

private:
    using T = POPUP_TYPE;
    static constexpr std::array<PopupTypeInfo, 41> kTable{{
        {T::UNKNOWN, "", false, 0, "", false},
        {T::WAIT_CONNECTION, "ConnectionLostView", true, 1, "ConnectionLost", true},
        {T::NEWS, "NewsResponse", false, 0, "", false},
        {T::BUG_REPORT, "BugReportView", true, 1, "PopupSupport", false},
        {T::FB_AUTHORIZATION, "", false, 0, "", false},
        {T::PAID_QUEST, "Quest::PaidQuestPopupView", true, 1, "PaidQuest", false},
        {T::BUILDING, "BuildingInfoPopupView", true, 1, "BuildingInfo", false},
        {T::UPGRADE_BUILDING, "BuildingUpgradePopupView", true, 1, "BuildingUpgrade", false},
        {T::SUBSCRIPTION, "SubscribePopupView", true, 1, "SubscribePopup", false},
        {T::HEROES_LIST, "Hero::HeroesListPopupView", true, 0, "HeroesList", false},
        {T::HERO_INFO, "Hero::HeroInfoPopupView", true, 1, "HeroInfo", false},
        {T::EQUIP_ITEM, "Hero::SelectEquipItemPopupView", true, 1, "SelectEquipItemPopup", false},
        {T::PROVINCE_OBJECT_ACTIONS, "ProvinceObjectActionsView", true, 1, "ProvinceObjectActions", false},
        {T::ARMY, "Army::TrainingView", true, 1, "TrainingPrefab", false},
        {T::SINGLE_ARMY_UNIT, "Army::SingleArmyUnitView", true, 1, "SingleArmyUnit", false},
        {T::REMOVE_UNIT, "Army::RemoveUnitView", true, 1, "RemoveUnit", false},
        {T::SCIENCE, "Science::ScienceInfoPopupView", true, 1, "ScienceInfo", false},
        {T::VIP, "VIP::VipInfoPopupView", true, 1, "VipPopup", false},
        {T::DAILY_QUEST, "Quest::DailyQuestPopupView", true, 1, "DailyQuest", false},
        {T::BONUS, "Bonus::DailyProgressiveBonusView", true, 1, "DailyProgressiveBonus", false},
        {T::HERO_TRAIN, "Hero::TrainHeroPopupView", true, 1, "TrainHero", false},
        {T::LEVELUP, "Account::AccountLevelUpPopupView", true, 1, "AccountLevelUp", false},
        {T::RANK, "Rank::RankPopupView", true, 1, "Ranking", false},
        {T::TRAINING_BOOST, "Army::TrainingBoostView", true, 1, "TrainingBoost", false},
        {T::SHOP, "Shop::ShopView", true, 1, "Shop", false},
        {T::RATE_APP, "RateApp::RateAppPopupView", true, 1, "RateApp", false},
        {T::FRIENDS, "", false, 0, "", false},
        {T::SCOUT_FEATURE, "ScoutFeatureView", true, 1, "ScoutFeatureInfo", false},
        {T::WEEKLY_BONUS, "Bonus::WeeklyBonusPopupView", true, 1, "WeeklyBonus", false},
        {T::USER_PROFILE, "Profile::UserProfileView", true, 1, "Profile", false},
        {T::SCIENCE_UPGRADE, "Science::ScienceUpgradePopupView", true, 1, "ScienceUpgrade", false},
        {T::ATTACK_ARMY_SETTINGS, "Army::AttackArmySettingsPopupView", true, 0, "AttackArmySettings", false},
        {T::HERO_TRAINT_SELECTION, "Hero::TrainHeroSelectionPopupView", true, 1, "TrainHeroSelection", false},
        {T::SETTINGS, "Settings::SettingsView", true, 1, "Settings", true},
        // preset only when the client builds it with a tab and an id
        {T::MAIL_REPORT, "MailAndReportsPopupView", false, 1, "MailAndReports", false},
        {T::OFFER, "OfferPopupView", true, 1, "OfferPopup", false},
        {T::CHANGE_PROVINCE, "Popup::MoveBaseView", true, 1, "MoveBase", false},
        {T::ATTACK_CONFIRM, "ConfirmAttackPopupView", true, 1, "ConfirmAttack", false},
        {T::WORLD_PROVINCE_INFO, "World::WorldProvinceInfoView", true, 1, "WorldProvinceInfo", true},
        {T::BIND_SOCIAL_OFFER, "BindSocialOfferView", true, 1, "BindSocialOffer", false},
        {T::CHAT, "ChatView", true, 1, "GlobalChat", true},
    }};
};
