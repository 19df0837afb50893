#include "communication/news/NewsCommentsItemResponse.hpp"

#include "communication/news/NewsCommentSorter.hpp"

bool NewsCommentsItemResponse::RefreshComments(const NewsCommentsItemResponse& newResponse) {
    // The same guard as the shown block: a count that grew without comments is nothing to merge.
    if (newResponse.newsId != newsId || newResponse.commentsCount <= commentsCount ||
        newResponse.comments.empty()) {
        return false;
    }
    const bool waitedBefore = HasNewComments();
    const NewsCommentSorter sorter(*this, newResponse);
    commentsCount = newResponse.commentsCount;
    return sorter.isOlderCommentBatch || !waitedBefore;
}
