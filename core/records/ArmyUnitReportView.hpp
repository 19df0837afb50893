#pragma once
// A unit line of the reports; the attack set-up uses it too, with startQuantity as the amount to send.
#include "core/records/ArmyUnitView.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace MailAndReports {

struct ArmyUnitReportView : Army::ArmyUnitView {
    std::string localizedName;
    // Reports: units at the start. Attack set-up: units chosen (quantity being the units available).
    std::int32_t startQuantity = 0;
    double carryingPerUnit = 0.0;
    // Asset address of the army type's icon; may be empty.
    std::string armyTypeIconUrl;
    std::string armyTypeLocalizedName;
};
BOOST_DESCRIBE_STRUCT(ArmyUnitReportView, (Army::ArmyUnitView),
                      (localizedName, startQuantity, carryingPerUnit, armyTypeIconUrl, armyTypeLocalizedName))

}  // namespace MailAndReports
