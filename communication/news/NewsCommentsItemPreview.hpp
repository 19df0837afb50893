#pragma once
// One comment of a news item; commentIndex is its running number within the news.
#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

struct NewsCommentsItemPreview {
    std::int32_t commentIndex = 0;
    std::int32_t userId = 0;
    std::string date;
    std::string text;
    std::string nickName;
    std::string avatar;
    std::string vipText;
};
BOOST_DESCRIBE_STRUCT(NewsCommentsItemPreview, (), (commentIndex, userId, date, text, nickName, avatar, vipText))
