#pragma once
// The sprite layers that draw a map object.
#include "core/records/SingleAnimationView.hpp"

#include <boost/describe/class.hpp>

#include <vector>

namespace ProvinceAnimation {

struct ProvinceObjectAnimationView {
    std::vector<SingleAnimationView> animations;
};
BOOST_DESCRIBE_STRUCT(ProvinceObjectAnimationView, (), (animations))

}  // namespace ProvinceAnimation
