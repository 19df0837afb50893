#pragma once
// One strong point, weak point or property of a unit kind; the texts are ready-made.
#include <boost/describe/class.hpp>

#include <string>

namespace Army {

struct ArmyUnitPropView {
    // Asset address of the icon; may be empty.
    std::string icon;
    std::string name;
    std::string value;
};
BOOST_DESCRIBE_STRUCT(ArmyUnitPropView, (), (icon, name, value))

}  // namespace Army
