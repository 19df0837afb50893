#pragma once
// One option of a news poll.
#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

struct NewsInterviewItemResponse {
    // The option's id in the vote.
    std::int32_t index = 0;
    std::int32_t votesCount = 0;
    std::int32_t percent = 0;
    std::string text;
};
BOOST_DESCRIBE_STRUCT(NewsInterviewItemResponse, (), (index, votesCount, percent, text))
