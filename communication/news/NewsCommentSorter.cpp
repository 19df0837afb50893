/*
 * Sorts a batch by index and decides from its largest index whether it is an older page, newer
 * comments or nothing of use. The constructor changes the block passed to it and leaves the
 * outcome in its public fields, which the callers read to update rows and heights. A batch that
 * does not fit is dropped whole, with isOlderCommentBatch still true and olderComments empty.
 */
#include "communication/news/NewsCommentSorter.hpp"

#include "engine/log/Log.hpp"

#include <algorithm>
#include <string>

namespace {

// The server's packs may come in either order and may repeat an index: ascending, one entry per index.
std::vector<NewsCommentsItemPreview> Ordered(std::vector<NewsCommentsItemPreview> batch) {
    std::stable_sort(batch.begin(), batch.end(),
                     [](const auto& a, const auto& b) { return a.commentIndex < b.commentIndex; });
    // unique drops only neighbouring duplicates, so the sort must come first; the stable sort
    // makes the first received copy the one that stays.
    batch.erase(std::unique(batch.begin(), batch.end(),
                            [](const auto& a, const auto& b) { return a.commentIndex == b.commentIndex; }),
                batch.end());
    return batch;
}

}  // namespace

NewsCommentSorter::CommentIds NewsCommentSorter::IdsOf(const std::vector<NewsCommentsItemPreview>& comments) {
    if (comments.empty()) {
        return {};
    }
    // A single comment keeps its own index, so the previous button still offers what lies before it.
    const std::int32_t first = comments.front().commentIndex;
    const std::int32_t last = comments.back().commentIndex;
    return {std::min(first, last), std::max(first, last)};
}

NewsCommentSorter::NewsCommentSorter(NewsCommentsItemResponse& initial, const NewsCommentsItemResponse& batch)
    : initialComments(initial) {
    totalComments = batch.commentsCount;
    const CommentIds shown = IdsOf(initial.comments);
    oldestCommentId = shown.oldest;
    newestCommentId = shown.newest;
    // Waiting comments count as known, so a repeated batch is not queued twice.
    newCommentsLastId = initial.HasNewComments() ? initial.newComments->back().commentIndex : newestCommentId;
    if (batch.comments.empty()) {
        return;
    }
    auto ordered = Ordered(batch.comments);
    const std::int32_t min = ordered.front().commentIndex;
    const std::int32_t max = ordered.back().commentIndex;
    if (max < oldestCommentId) {
        // With 20 as the oldest shown, a page 10..19 fits because 19 + 1 is 20; a page 8..17 would
        // leave 18 and 19 out.
        if (max + 1 != oldestCommentId) {
            return;  // a gap before the oldest shown comment: the same page stays on offer
        }
        oldestCommentId = min;
        initial.comments.insert(initial.comments.begin(), ordered.begin(), ordered.end());
        olderComments = std::move(ordered);
        return;
    }
    if (max <= newCommentsLastId) {
        return;
    }
    isOlderCommentBatch = false;
    const std::int32_t lastKnown = newCommentsLastId;
    // With 22 as the last known, a batch 21..24 is cut to 23 and 24. Something remains, since max
    // is above lastKnown.
    std::erase_if(ordered, [lastKnown](const auto& c) { return c.commentIndex <= lastKnown; });
    AddNewComments(std::move(ordered));
}

void NewsCommentSorter::AddNewComments(std::vector<NewsCommentsItemPreview> batch) {
    if (!initialComments.newComments) {
        initialComments.newComments = std::move(batch);
        return;
    }
    const std::int32_t first = batch.front().commentIndex;
    // After 22 only a batch starting at 23 is appended; one starting at 25 is logged and
    // discarded.
    if (first != newCommentsLastId + 1) {
        engine::Log::Warning("error new comments " + std::to_string(first));
        return;
    }
    auto& waiting = *initialComments.newComments;
    waiting.insert(waiting.end(), batch.begin(), batch.end());
}
