#pragma once
// One row of the friends list or of a player search.
#include "core/records/SimpleUserView.hpp"

#include <boost/describe/class.hpp>

namespace Profile {

struct SingleFriendView {
    SimpleUserView userView;
    // The row's player is already a friend.
    bool friend_ = false;
    // The row belongs to a search result.
    bool search = false;
};
BOOST_DESCRIBE_STRUCT(SingleFriendView, (), (userView, friend_, search))

}  // namespace Profile
