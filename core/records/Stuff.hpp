#pragma once
// An amount of one resource, currency or item: owned in the inventory, needed in a price, given in a reward.
#include "core/records/StuffType.hpp"

#include <boost/describe/class.hpp>
#include <boost/describe/enum_to_string.hpp>

#include <cstdint>
#include <string>
#include <utility>

struct Stuff {
    STUFF_TYPE stuffType = STUFF_TYPE::RESOURCES;
    // The resource's name when stuffType is RESOURCES; not used by the other kinds.
    std::string subType;
    std::int64_t value = 0;

    Stuff() = default;
    Stuff(STUFF_TYPE type, std::string sub) : stuffType(type), subType(std::move(sub)) {}
};
BOOST_DESCRIBE_STRUCT(Stuff, (), (stuffType, subType, value))

// The name that keys the inventory, the stuff sprites and the resource counters: the kind's name, and
// for resources "_" and the resource's name. The data store keys by it too, so it lives with the record.
inline std::string FullStuffName(const Stuff& stuff) {
    std::string name;
    if (const char* typeName = boost::describe::enum_to_string(stuff.stuffType, nullptr)) {
        name = typeName;
    } else {
        name = std::to_string(static_cast<int>(stuff.stuffType));
    }
    if (stuff.stuffType == STUFF_TYPE::RESOURCES) {
        name += '_';
        name += stuff.subType;
    }
    return name;
}
