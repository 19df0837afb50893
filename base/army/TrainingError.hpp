#pragma once
// Why units cannot be hired now.
#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Army {

enum class TRAINING_ERROR : std::int32_t {
    NONE = 0,
    // The army is full.
    FULL = 1,
    // Not enough resources.
    RESOURCES = 2,
};
BOOST_DESCRIBE_ENUM(TRAINING_ERROR, NONE, FULL, RESOURCES)

}  // namespace Army
