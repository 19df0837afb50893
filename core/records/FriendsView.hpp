#pragma once
// The friends list (USER GET_FRIENDS) or a player search's result (USER SEARCH_USER).
#include "core/records/SingleFriendView.hpp"

#include <boost/describe/class.hpp>

#include <string>
#include <vector>

namespace Profile {

struct FriendsView {
    std::vector<SingleFriendView> friends;
    // When not empty the search window shows it instead of rows.
    std::string error;
};
BOOST_DESCRIBE_STRUCT(FriendsView, (), (friends, error))

}  // namespace Profile
