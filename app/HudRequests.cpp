/*
 * Connects the HUD's buttons and the report hand-offs to the static request methods of the feature
 * buffers. The function pointers and lambdas are gathered in one FeatureRequests value, which is
 * then moved into UIButtonsScript; nothing is requested until one of them is called.
 */
#include "app/HudRequests.hpp"

#include "base/army/ArmyBuffer.hpp"
#include "base/hero/HeroBuffer.hpp"
#include "communication/mail/ReportBuffer.hpp"
#include "communication/mail/ReportHandOffs.hpp"
#include "communication/support/SupportBuffer.hpp"
#include "framework/hud/UIButtonsScript.hpp"
#include "progression/bonus/BonusBuffer.hpp"
#include "progression/quest/QuestBuffer.hpp"
#include "progression/shop/ShopBuffer.hpp"
#include "world/world/ScoutBuffer.hpp"
#include "world/world/WarBuffer.hpp"
#include "world/world/WorldBuffer.hpp"

void InstallHudRequests() {
    UIButtonsScript::FeatureRequests requests;
    requests.getReportPopup = &ReportBuffer::GetReportPopup;
    // Fixes the army type, so the HUD's callback needs no argument.
    requests.getArmy = [] { ArmyBuffer::GetArmy(Army::ARMY_TYPE::OFFENCE); };
    // The HUD passes a plain integer to stay independent of the hero enum. The cast does no range
    // check, so callers must pass a valid value.
    requests.getHeroesList = [](std::int32_t type) {
        HeroBuffer::GetHeroesList(static_cast<Hero::HEROES_LIST_ACTION_TYPE>(type));
    };
    requests.getDailyQuests = &QuestBuffer::GetDailyQuests;
    requests.getPaidQuests = &QuestBuffer::GetPaidQuests;
    requests.getDailyBonusInfo = &BonusBuffer::GetDailyBonusInfo;
    requests.getWeeklyBonusInfo = &BonusBuffer::GetWeeklyBonusInfo;
    requests.getShop = &ShopBuffer::GetShop;
    requests.getOffers = &ShopBuffer::GetOffers;
    requests.openSupport = &SupportBuffer::OpenSupport;
    requests.getNews = &SupportBuffer::GetNews;
    UIButtonsScript::SetFeatureRequests(std::move(requests));
    // These are matched by position: attack info, scout info, then province object actions.
    MailAndReports::ReportHandOffs::Install({&WarBuffer::GetAttackFeatureInfo, &ScoutBuffer::GetScoutFeatureInfo,
                                             &WorldBuffer::GetProvinceObjectActions});
}
