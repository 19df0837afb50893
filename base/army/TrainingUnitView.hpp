#pragma once
// One unit kind that can be trained.
#include "base/army/TrainingProgressView.hpp"
#include "core/records/ArmyType.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace Army {

struct TrainingUnitView {
    std::int32_t id = 0;
    // Asset address of the unit picture.
    std::string url;
    // None: nothing of this kind in training.
    std::optional<TrainingProgressView> progressView;
    // Empty, or the name of the science to research first.
    std::string requirement;
    ARMY_TYPE armyType = ARMY_TYPE::OFFENCE;
};
BOOST_DESCRIBE_STRUCT(TrainingUnitView, (), (id, url, progressView, requirement, armyType))

}  // namespace Army
