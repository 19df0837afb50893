#pragma once
// A scouting report (SCOUTING and ANTI_SCOUTING).
#include "communication/mail/SingleReportView.hpp"
#include "core/records/ArmyUnitReportView.hpp"
#include "core/records/SimpleHeroView.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace MailAndReports {

struct ScoutReportData {
    SCOUTING_RESULT scoutingResult = SCOUTING_RESULT::FAIL;
    std::int32_t wallDurability = 0;
    // Ready-made amount texts.
    std::string ore;
    std::string wood;
    // The army as a text, for a partial success.
    std::string partialArmy;
    // The army's lines, for a full success.
    std::vector<ArmyUnitReportView> armyUnitsView;
};
BOOST_DESCRIBE_STRUCT(ScoutReportData, (),
                      (scoutingResult, wallDurability, ore, wood, partialArmy, armyUnitsView))

struct ScoutingResultReportView : SingleReportView {
    std::optional<Hero::SimpleHeroView> heroView;
    std::optional<ScoutReportData> reportData;
};
BOOST_DESCRIBE_STRUCT(ScoutingResultReportView, (SingleReportView), (heroView, reportData))

}  // namespace MailAndReports
