#pragma once
// A province's decoration (GET_PROVINCE_ENVIRONMENT), also kept in "ProvinceData.json".
#include "core/records/ProvinceObjectView.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <vector>

struct ProvinceEnvironmentView {
    std::int64_t provinceId = 0;
    std::vector<ProvinceObjectView> environmentObjects;
};
BOOST_DESCRIBE_STRUCT(ProvinceEnvironmentView, (), (provinceId, environmentObjects))
