#pragma once
// The user summary of chat lines, conversations, reports, friend rows, the profile and map owners.
#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

struct SimpleUserView {
    std::int64_t userId = 0;
    std::string userName;
    // An asset or web address of the avatar picture.
    std::string avatarUrl;
    std::int32_t vipLevel = 0;
};
BOOST_DESCRIBE_STRUCT(SimpleUserView, (), (userId, userName, avatarUrl, vipLevel))
