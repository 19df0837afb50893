#pragma once
// The comment block of a news item, and the GET_COMMENTS reply. The card's model and the block on screen
// share one instance, so collapsed comments, waiting new ones and the draft survive scrolling.
#include "communication/news/NewsCommentsItemPreview.hpp"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct NewsCommentsItemResponse {
    std::int32_t commentsCount = 0;
    std::int32_t newsId = 0;
    // Ascending commentIndex.
    std::vector<NewsCommentsItemPreview> comments;
    // Waiting behind the new-comments button; none until the first new batch.
    std::optional<std::vector<NewsCommentsItemPreview>> newComments;
    // Hidden by collapsing; none until the first collapse.
    std::optional<std::vector<NewsCommentsItemPreview>> collapsedComments;
    std::string myCommentText;
    std::string userAvatarUrl;

    NewsCommentsItemResponse() = default;
    NewsCommentsItemResponse(std::int32_t commentsCount, std::int32_t newsId)
        : commentsCount(commentsCount), newsId(newsId) {}

    // Merges a batch into a block that is not on screen; true when the card needs a new height.
    bool RefreshComments(const NewsCommentsItemResponse& newResponse);

    bool HasNewComments() const { return newComments && !newComments->empty(); }
};
BOOST_DESCRIBE_STRUCT(NewsCommentsItemResponse, (),
                      (commentsCount, newsId, comments, newComments, collapsedComments, myCommentText,
                       userAvatarUrl))
