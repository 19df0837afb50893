#pragma once
// Kinds of report, and how a scouting went.
#include <boost/describe/enum.hpp>

namespace MailAndReports {

enum class REPORT_TYPE {
    UNKNOWN = -1,
    ATTACK = 0,
    DEFENCE = 1,
    SCOUTING = 2,
    // Somebody scouted the player.
    ANTI_SCOUTING = 3,
};
BOOST_DESCRIBE_ENUM(REPORT_TYPE, UNKNOWN, ATTACK, DEFENCE, SCOUTING, ANTI_SCOUTING)

enum class SCOUTING_RESULT {
    FAIL = 0,
    FULL_SUCCESS = 1,
    PARTIAL_SUCCESS = 2,
};
BOOST_DESCRIBE_ENUM(SCOUTING_RESULT, FAIL, FULL_SUCCESS, PARTIAL_SUCCESS)

}  // namespace MailAndReports
