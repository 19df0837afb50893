#pragma once
// USER BASE_ANIMATIONS_INFO: the asset address of each ambient animation's frames, as the server names
// them. Wire form: {"info":[{"key":0,"value":"ab%...%common%2#boat"}]}.
#include "base/base/BaseAnimType.hpp"

#include <boost/describe/class.hpp>

#include <string>
#include <vector>

struct BaseAnimInfoView {
    // The generic pair record of the protocol, here Entry<BASE_ANIM_TYPE, text>.
    struct Entry {
        BASE_ANIM_TYPE key = BASE_ANIM_TYPE::UNKNOWN;
        std::string value;
    };
    std::vector<Entry> info;
};
BOOST_DESCRIBE_STRUCT(BaseAnimInfoView::Entry, (), (key, value))
BOOST_DESCRIBE_STRUCT(BaseAnimInfoView, (), (info))
