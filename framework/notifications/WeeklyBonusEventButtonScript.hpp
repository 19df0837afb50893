/*
 * Supplies WEEKLY_BONUS as the event kind; the subscribing, showing and hiding come from
 * BonusEventBadgeScript.
 */
#pragma once
// The badge of the HUD's weekly bonus button.
#include "framework/notifications/BonusEventBadgeScript.hpp"

#include <string>

namespace engine {
template <class T>
class FieldList;
}

namespace UI {

class WeeklyBonusEventButtonScript : public BonusEventBadgeScript {
public:
    // Also the name NotificationComponentTypes registers this type under, so the two change
    // together.
    std::string TypeName() const override { return "UI::WeeklyBonusEventButtonScript"; }
    static void DescribeFields(engine::FieldList<WeeklyBonusEventButtonScript>& f);

protected:
    NOTIFICATION_TYPE Kind() const override { return NOTIFICATION_TYPE::WEEKLY_BONUS; }
};

}  // namespace UI
