/*
 * Pairs each concrete notification component with the string templates use for it;
 * BonusEventBadgeScript is left out because it is abstract and cannot be created by itself.
 */
#include "framework/notifications/NotificationComponentTypes.hpp"

#include "engine/templates/ComponentRegistry.hpp"
#include "framework/notifications/DailyProgressiveBonusEventButtonScript.hpp"
#include "framework/notifications/DailyQuestsButtonScript.hpp"
#include "framework/notifications/MailAndReportsButtonScript.hpp"
#include "framework/notifications/UINotificationsManager.hpp"
#include "framework/notifications/WeeklyBonusEventButtonScript.hpp"

void NotificationComponentTypes::Register() {
    // Each string here equals what the class returns from TypeName(); the manager has no UI::
    // prefix because it is declared outside that namespace.
    engine::ComponentRegistry::Register<UINotificationsManager>("UINotificationsManager");
    engine::ComponentRegistry::Register<UI::DailyProgressiveBonusEventButtonScript>(
        "UI::DailyProgressiveBonusEventButtonScript");
    engine::ComponentRegistry::Register<UI::WeeklyBonusEventButtonScript>("UI::WeeklyBonusEventButtonScript");
    engine::ComponentRegistry::Register<UI::DailyQuestsButtonScript>("UI::DailyQuestsButtonScript");
    engine::ComponentRegistry::Register<UI::MailAndReportsButtonScript>("UI::MailAndReportsButtonScript");
}
