/*
 * A bare list of stuffs, without display data; empty by default.
 */
#pragma once
#include "core/records/Stuff.hpp"

#include <boost/describe/class.hpp>

#include <vector>

struct StuffKit {
    std::vector<Stuff> stuffs;
};
BOOST_DESCRIBE_STRUCT(StuffKit, (), (stuffs))
