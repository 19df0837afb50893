/*
 * Maps the template key notificationGO to the inherited reference that the weekly badge shows or
 * hides.
 */
#include "framework/notifications/WeeklyBonusEventButtonScript.hpp"

#include "engine/templates/FieldList.hpp"

namespace UI {

void WeeklyBonusEventButtonScript::DescribeFields(engine::FieldList<WeeklyBonusEventButtonScript>& f) {
    f.Field("notificationGO", &WeeklyBonusEventButtonScript::notificationGO);
}

}  // namespace UI
