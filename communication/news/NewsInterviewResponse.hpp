#pragma once
// The poll of a news item, and the INTERVIEW_UPDATE push after a vote.
#include "communication/news/NewsInterviewItemResponse.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <vector>

struct NewsInterviewResponse {
    std::int32_t newsId = 0;
    std::int32_t votesCount = 0;
    std::string questionText;
    bool canVote = false;
    std::int32_t votedForIndex = 0;
    std::vector<NewsInterviewItemResponse> items;

    // Copies a pushed poll in; true when canVote changed (the card then needs a new height).
    bool RefreshInterview(const NewsInterviewResponse& response);
};
BOOST_DESCRIBE_STRUCT(NewsInterviewResponse, (), (newsId, votesCount, questionText, canVote, votedForIndex, items))
