#pragma once
// The whole base: one view per cell the server knows.
#include "base/base/BuildingCellView.hpp"

#include <boost/describe/class.hpp>

#include <vector>

struct BaseView {
    std::vector<BuildingCellView> cellViews;
};
BOOST_DESCRIBE_STRUCT(BaseView, (), (cellViews))
