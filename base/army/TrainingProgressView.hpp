#pragma once
// The training order of one unit kind.
#include <boost/describe/class.hpp>

#include <cstdint>

namespace Army {

struct TrainingProgressView {
    // Units done in the running order.
    std::int32_t currentAmount = 0;
    // Units ordered; 0 or less: no count is shown.
    std::int32_t maxAmount = 0;
    std::int64_t timeLeft = 0;
    std::int64_t totalTime = 0;
    // The order is being worked on now.
    bool active = false;
};
BOOST_DESCRIBE_STRUCT(TrainingProgressView, (), (currentAmount, maxAmount, timeLeft, totalTime, active))

}  // namespace Army
