/*
 * Picks PROGRESSIVE_BONUS as the kind, while the subscription and the show-or-hide rule stay in
 * BonusEventBadgeScript.
 */
#pragma once
// The badge of the HUD's daily progressive bonus button.
#include "framework/notifications/BonusEventBadgeScript.hpp"

#include <string>

namespace engine {
template <class T>
class FieldList;
}

namespace UI {

class DailyProgressiveBonusEventButtonScript : public BonusEventBadgeScript {
public:
    // The same string is used in NotificationComponentTypes::Register; change both together.
    std::string TypeName() const override { return "UI::DailyProgressiveBonusEventButtonScript"; }
    static void DescribeFields(engine::FieldList<DailyProgressiveBonusEventButtonScript>& f);

protected:
    NOTIFICATION_TYPE Kind() const override { return NOTIFICATION_TYPE::PROGRESSIVE_BONUS; }
};

}  // namespace UI
