#pragma once
// One news item; a negative id marks an error card.
#include "communication/news/NewsCommentsItemResponse.hpp"
#include "communication/news/NewsInterviewResponse.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <string>

struct NewsItemPreview {
    std::string topic;
    // Ready-made date text.
    std::string time;
    // Rich text whose backslash escapes are resolved before display.
    std::string previewText;
    std::int32_t id = 0;
    // None when the news takes no comments.
    std::shared_ptr<NewsCommentsItemResponse> comments;
    std::shared_ptr<NewsInterviewResponse> interview;
};
BOOST_DESCRIBE_STRUCT(NewsItemPreview, (), (topic, time, previewText, id, comments, interview))
