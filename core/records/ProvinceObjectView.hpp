#pragma once
// One object on the province map; also the target record of the actions, attack, scouting and reports.
#include "core/records/Point.hpp"
#include "core/records/ProvinceObject.hpp"
#include "core/records/ProvinceObjectAnimationView.hpp"
#include "core/records/ProvinceObjectType.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>

struct ProvinceObjectView : ProvinceObject {
    PROVINCE_OBJECT_TYPE type = PROVINCE_OBJECT_TYPE::ERROR;
    std::string name;
    // Asset address of the object's picture in popups.
    std::string url;
    // Offsets inside the object, in pixels; absent: no name plate or dome offset.
    std::optional<Point> namePositionDelta;
    std::optional<Point> domePositionDelta;
    bool isWorldShieldEnabled = false;
    // ms
    std::int64_t shieldTimeLeft = 0;
    std::optional<ProvinceAnimation::ProvinceObjectAnimationView> animationView;
};
BOOST_DESCRIBE_STRUCT(ProvinceObjectView, (ProvinceObject),
                      (type, name, url, namePositionDelta, domePositionDelta, isWorldShieldEnabled,
                       shieldTimeLeft, animationView))
