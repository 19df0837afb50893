#pragma once
// The building that occupies the builders (BUILDERS_BUSY).
#include "core/records/StuffView.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

struct BuildersBusyView {
    std::int32_t buildId = 0;
    std::int32_t cellId = 0;
    std::int32_t level = 0;
    // Inserted into the busy panel's phrase.
    std::string descr;
    // Price to finish it at once.
    StuffView cost;
};
BOOST_DESCRIBE_STRUCT(BuildersBusyView, (), (buildId, cellId, level, descr, cost))
