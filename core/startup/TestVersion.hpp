#pragma once
// A test build's number, appended to the reported version in debug builds.
#include <boost/describe/class.hpp>

#include <cstdint>

struct TestVersion {
    std::int32_t version = 0;
};
BOOST_DESCRIBE_STRUCT(TestVersion, (), (version))
