/*
 * Maps the template key notificationGO to the reference inherited from BonusEventBadgeScript,
 * which OnCountChanged switches on and off.
 */
#include "framework/notifications/DailyProgressiveBonusEventButtonScript.hpp"

#include "engine/templates/FieldList.hpp"

namespace UI {

void DailyProgressiveBonusEventButtonScript::DescribeFields(
    engine::FieldList<DailyProgressiveBonusEventButtonScript>& f) {
    f.Field("notificationGO", &DailyProgressiveBonusEventButtonScript::notificationGO);
}

}  // namespace UI
