#pragma once
// Fits a batch of comments from the server into a comment block by their running indexes: an older page
// goes in front of the shown comments when it ends right before the oldest one, newer comments wait
// behind the new-comments button when they follow the last known one. Constructing it does the merge.
#include "communication/news/NewsCommentsItemResponse.hpp"

#include <cstdint>
#include <vector>

class NewsCommentSorter {
public:
    struct CommentIds {
        std::int32_t oldest = -1;
        std::int32_t newest = -1;
    };
    // -1 and -1 for no comments; the smaller and larger index of the first and last entries otherwise.
    static CommentIds IdsOf(const std::vector<NewsCommentsItemPreview>& comments);

    NewsCommentSorter(NewsCommentsItemResponse& initialComments, const NewsCommentsItemResponse& newBatch);

    std::int32_t totalComments = 0;
    std::int32_t newestCommentId = -1;
    std::int32_t oldestCommentId = -1;
    std::int32_t newCommentsLastId = -1;
    bool isOlderCommentBatch = true;
    NewsCommentsItemResponse& initialComments;
    // The older page put in front, oldest first; empty when none was taken.
    std::vector<NewsCommentsItemPreview> olderComments;

private:
    void AddNewComments(std::vector<NewsCommentsItemPreview> batch);
};
