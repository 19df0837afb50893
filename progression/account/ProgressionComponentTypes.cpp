/*
 * Ties each progression component class to the string it is registered under. The names are plain
 * literals that the compiler does not compare with the classes, so renaming a class means changing
 * its string here too. A new component needs both its include above and its own line in Register,
 * and a lookup by name can succeed only after Register has run.
 */
#include "progression/account/ProgressionComponentTypes.hpp"

#include "engine/templates/ComponentRegistry.hpp"
#include "progression/account/AccountLevelUpPopupScript.hpp"
#include "progression/account/AccountLevelUpRewardItemScript.hpp"
#include "progression/account/RateAppPopupScript.hpp"
#include "progression/account/SettingsGroupScript.hpp"
#include "progression/account/SettingsPopupScript.hpp"
#include "progression/bonus/DailyProgressiveBonusItemScript.hpp"
#include "progression/bonus/DailyProgressiveBonusScript.hpp"
#include "progression/bonus/WeeklyBonusPopupScript.hpp"
#include "progression/quest/DailyQuestItemScript.hpp"
#include "progression/quest/DailyQuestPopupScript.hpp"
#include "progression/quest/PaidQuestItemScript.hpp"
#include "progression/quest/PaidQuestPopupScript.hpp"
#include "progression/rank/EndSeasonGroupScript.hpp"
#include "progression/rank/RankBonusGroupScript.hpp"
#include "progression/rank/RankBonusItemScript.hpp"
#include "progression/rank/RankButtonContainerScript.hpp"
#include "progression/rank/RankItemScript.hpp"
#include "progression/rank/RankingPopupScript.hpp"
#include "progression/vip/VipPopupRewardAnimScript.hpp"
#include "progression/vip/VipPopupScript.hpp"
#include "progression/vip/VipSingleInfoItemScript.hpp"

void ProgressionComponentTypes::Register() {
    using engine::ComponentRegistry;
    // The template argument picks the class and the literal is its key. The key is the qualified
    // C++ name, namespace included, so that classes from different windows stay distinct.
    ComponentRegistry::Register<Bonus::DailyProgressiveBonusItemScript>("Bonus::DailyProgressiveBonusItemScript");
    ComponentRegistry::Register<Bonus::DailyProgressiveBonusScript>("Bonus::DailyProgressiveBonusScript");
    ComponentRegistry::Register<Bonus::WeeklyBonusPopupScript>("Bonus::WeeklyBonusPopupScript");
    ComponentRegistry::Register<Quest::DailyQuestItemScript>("Quest::DailyQuestItemScript");
    ComponentRegistry::Register<Quest::DailyQuestPopupScript>("Quest::DailyQuestPopupScript");
    ComponentRegistry::Register<Quest::PaidQuestItemScript>("Quest::PaidQuestItemScript");
    ComponentRegistry::Register<Quest::PaidQuestPopupScript>("Quest::PaidQuestPopupScript");
    ComponentRegistry::Register<Rank::RankingPopupScript>("Rank::RankingPopupScript");
    ComponentRegistry::Register<Rank::RankItemScript>("Rank::RankItemScript");
    ComponentRegistry::Register<Rank::RankBonusGroupScript>("Rank::RankBonusGroupScript");
    ComponentRegistry::Register<Rank::RankBonusItemScript>("Rank::RankBonusItemScript");
    ComponentRegistry::Register<Rank::EndSeasonGroupScript>("Rank::EndSeasonGroupScript");
    // This class lives in the global namespace, unlike the other ranking components, so its key
    // has no Rank:: prefix.
    ComponentRegistry::Register<RankButtonContainerScript>("RankButtonContainerScript");
    ComponentRegistry::Register<VIP::VipPopupScript>("VIP::VipPopupScript");
    ComponentRegistry::Register<VIP::VipSingleInfoItemScript>("VIP::VipSingleInfoItemScript");
    ComponentRegistry::Register<VIP::VipPopupRewardAnimScript>("VIP::VipPopupRewardAnimScript");
    ComponentRegistry::Register<Account::AccountLevelUpPopupScript>("Account::AccountLevelUpPopupScript");
    // The key is the same text that the class returns from TypeName(); keep the two equal when
    // either changes.
    ComponentRegistry::Register<Account::AccountLevelUpRewardItemScript>("Account::AccountLevelUpRewardItemScript");
    // Prefixes follow the namespace and not the folder: this header sits in progression/account,
    // yet the key begins with RateApp::.
    ComponentRegistry::Register<RateApp::RateAppPopupScript>("RateApp::RateAppPopupScript");
    // The settings window refers to two of these switches through its fields, so the switch is
    // registered as a component of its own beside the window.
    ComponentRegistry::Register<Settings::SettingsGroupScript>("Settings::SettingsGroupScript");
    ComponentRegistry::Register<Settings::SettingsPopupScript>("Settings::SettingsPopupScript");
}
