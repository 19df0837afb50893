#pragma once
// A map object's shield switched on or off (PROVINCE_OBJECT_CHANGE_PROTECTION_STATE).
#include <boost/describe/class.hpp>

#include <cstdint>

struct ProvinceObjectProtectionView {
    std::int64_t objectId = 0;
    bool protectionEnabled = false;
};
BOOST_DESCRIBE_STRUCT(ProvinceObjectProtectionView, (), (objectId, protectionEnabled))
