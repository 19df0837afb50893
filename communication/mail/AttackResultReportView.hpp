#pragma once
// A battle report (ATTACK and DEFENCE): both sides, and the resources won or lost.
#include "communication/mail/SingleReportView.hpp"
#include "core/records/ArmyUnitReportView.hpp"
#include "core/records/ProvinceObjectType.hpp"
#include "core/records/SimpleHeroView.hpp"
#include "core/records/StuffKitView.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace MailAndReports {

struct AttackArmyReportView {
    std::optional<Hero::SimpleHeroView> heroView;
    std::vector<ArmyUnitReportView> armyUnits;
};
BOOST_DESCRIBE_STRUCT(AttackArmyReportView, (), (heroView, armyUnits))

// One side of a battle.
struct AttackReportObjectView {
    // The server's key is spelt obejctType.
    PROVINCE_OBJECT_TYPE obejctType = PROVINCE_OBJECT_TYPE::ERROR;
    std::string url;
    std::string name;
    // Negative: the object cannot be asked for.
    std::int64_t id = -1;
    bool isWinner = false;
    std::int32_t lossesAmount = 0;
    std::int32_t startArmyAmount = 0;
    // Absent when the player does not know it.
    std::optional<AttackArmyReportView> armyView;
    // Negative: no owner.
    std::int64_t userId = -1;
};
BOOST_DESCRIBE_STRUCT(AttackReportObjectView, (),
                      (obejctType, url, name, id, isWinner, lossesAmount, startArmyAmount, armyView, userId))

struct AttackResultReportView : SingleReportView {
    AttackReportObjectView offenceObjectView;
    AttackReportObjectView defenceObjectView;
    // May be absent or empty.
    std::optional<StuffKitView> stuffDeltaAmount;
};
BOOST_DESCRIBE_STRUCT(AttackResultReportView, (SingleReportView),
                      (offenceObjectView, defenceObjectView, stuffDeltaAmount))

}  // namespace MailAndReports
