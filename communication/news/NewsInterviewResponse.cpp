/*
 * Overwrites a poll with a newer one and tells whether the right to vote changed.
 */
#include "communication/news/NewsInterviewResponse.hpp"

bool NewsInterviewResponse::RefreshInterview(const NewsInterviewResponse& response) {
    // Compared before the copying below makes both values equal.
    const bool changed = canVote != response.canVote;
    newsId = response.newsId;
    votesCount = response.votesCount;
    questionText = response.questionText;
    canVote = response.canVote;
    votedForIndex = response.votedForIndex;
    items = response.items;
    return changed;
}
