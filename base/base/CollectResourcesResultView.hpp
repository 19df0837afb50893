#pragma once
// The result of collecting a mining cell (COLLECT_RESOURCES).
#include "base/base/ResType.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace UI {

struct CollectResourcesResultView {
    // False: refused.
    bool result = false;
    RES_TYPE resType = RES_TYPE::UNKNOWN;
    std::int64_t amount = 0;
    // The cell collected from.
    std::int32_t cellId = 0;
    // Asset address of the resource icon for the flying particles.
    std::string iconUrl;
};
BOOST_DESCRIBE_STRUCT(CollectResourcesResultView, (), (result, resType, amount, cellId, iconUrl))

}  // namespace UI
