// How comment batches from the server fit a comment block (older pages, pushed new comments, packs in any
// order), how a pushed poll is copied, and the texts the cards build themselves.
#include "communication/news/NewsCommentSorter.hpp"
#include "communication/news/NewsCommentsItemResponse.hpp"
#include "communication/news/NewsInterviewResponse.hpp"
#include "communication/news/NewsTextUtils.hpp"
#include "engine/log/Log.hpp"
#include "engine/platform/Localization.hpp"
#include "core/net/wire/Utf8.hpp"

#include "tests/CaseName.hpp"
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keeps the comments in the order given, so a test can hand over a shuffled or descending batch.
// The count is separate from the list's length: it is the total the server reports, while the list
// is only the part loaded so far.
NewsCommentsItemResponse Block(std::vector<int> indexes, int count = 30, int newsId = 7) {
    NewsCommentsItemResponse block(count, newsId);
    for (int i : indexes) {
        NewsCommentsItemPreview c;
        c.commentIndex = i;
        c.text = "c" + std::to_string(i);
        block.comments.push_back(c);
    }
    return block;
}

// Reduces comments to their indexes, so one vector comparison covers content, order and repeats.
std::vector<int> Indexes(const std::vector<NewsCommentsItemPreview>& comments) {
    std::vector<int> out;
    for (const auto& c : comments) {
        out.push_back(c.commentIndex);
    }
    return out;
}

// Tells a missing waiting list, {-1}, from an existing but empty one, {}. The merge treats them
// differently: with 20 to 22 shown, comment 25 starts a new list when there is none, but is left
// out with a logged error when the list exists and is empty.
std::vector<int> Waiting(const NewsCommentsItemResponse& block) {
    return block.newComments ? Indexes(*block.newComments) : std::vector<int>{-1};
}

struct MergeCase {
    const char* name;
    std::vector<int> shown;
    std::vector<int> waiting;  // {-1}: no waiting list at all
    // In order of arrival, which need not be sorted and may contain repeats.
    std::vector<int> batch;
    std::vector<int> shownAfter;
    std::vector<int> waitingAfter;
    // What the sorter says about the batch, not whether it was used: an older page that leaves a
    // gap is still marked as older.
    bool older;
    bool warned;
};

class CommentMergeTest : public ::testing::TestWithParam<MergeCase> {};

// Runs one merge and checks all it leaves behind: the shown list, the waiting list, the verdict on
// the batch and the log.
TEST_P(CommentMergeTest, FitsTheBatchByItsIndexes) {
    const MergeCase& c = GetParam();
    engine::LogCapture log;
    auto block = Block(c.shown);
    // The marker value must leave newComments unset. Building a block from it would create a
    // waiting list with a comment of index -1.
    if (c.waiting != std::vector<int>{-1}) {
        block.newComments = Block(c.waiting).comments;
    }
    // The merge happens in the constructor, which changes block in place; the sorter afterwards
    // only holds the findings. The batch has a count of 40 against the block's 30, so the check on
    // totalComments shows that the total comes from the batch.
    const NewsCommentSorter sorter(block, Block(c.batch, 40));
    EXPECT_EQ(Indexes(block.comments), c.shownAfter);
    EXPECT_EQ(Waiting(block), c.waitingAfter);
    EXPECT_EQ(sorter.isOlderCommentBatch, c.older);
    EXPECT_EQ(sorter.totalComments, 40);
    bool warned = false;
    for (const auto& line : log.Lines()) {
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a prefix test. Once a line has matched, warned stays true.
        warned = warned || line.text.rfind("error new comments ", 0) == 0;
    }
    EXPECT_EQ(warned, c.warned) << c.name;
}

// With 20 to 22 shown, an older page joins only if it reaches 19: 17 to 19 is put in front, while
// 10 to 12 is left out because 13 to 19 would be missing. Newer comments go to the waiting list
// and not to the shown one, sorted and without those already known: 24, 23, 24, 22, 25 leaves 23,
// 24, 25. A batch with nothing new, such as 21 and 22, counts as older and changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Batches, CommentMergeTest,
    ::testing::Values(
        MergeCase{"older page right before", {20, 21, 22}, {-1}, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19},
                  {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22}, {-1}, true, false},
        MergeCase{"older page descending", {20, 21, 22}, {-1}, {19, 18, 17}, {17, 18, 19, 20, 21, 22}, {-1},
                  true, false},
        MergeCase{"older page with a gap", {20, 21, 22}, {-1}, {10, 11, 12}, {20, 21, 22}, {-1}, true, false},
        MergeCase{"one new comment", {20, 21, 22}, {-1}, {23}, {20, 21, 22}, {23}, false, false},
        MergeCase{"overlapping push", {20, 21, 22}, {-1}, {21, 22, 23, 24}, {20, 21, 22}, {23, 24}, false,
                  false},
        MergeCase{"nothing new", {20, 21, 22}, {-1}, {21, 22}, {20, 21, 22}, {-1}, true, false},
        MergeCase{"follows the waiting ones", {20, 21, 22}, {23}, {24, 25}, {20, 21, 22}, {23, 24, 25}, false,
                  false},
        MergeCase{"gap after an emptied list", {20, 21, 22}, {}, {25}, {20, 21, 22}, {}, false, true},
        MergeCase{"gap without a list", {20, 21, 22}, {-1}, {25}, {20, 21, 22}, {25}, false, false},
        MergeCase{"pack out of order with repeats", {20, 21, 22}, {-1}, {24, 23, 24, 22, 25},
                  {20, 21, 22}, {23, 24, 25}, false, false},
        MergeCase{"older pack shuffled", {20, 21, 22}, {-1}, {18, 19, 17, 19}, {17, 18, 19, 20, 21, 22}, {-1},
                  true, false},
        MergeCase{"empty block takes a push", {}, {-1}, {0, 1}, {}, {0, 1}, false, false}),
    [](const auto& info) { return testsupport::CaseName(info.param.name); });

// An empty list gives -1 for both ids. The order of the list does not matter to the caller: 22,
// 21, 20 still gives 20 as oldest and 22 as newest.
TEST(CommentIds, ComeFromTheEndsOfTheList) {
    EXPECT_EQ(NewsCommentSorter::IdsOf({}).oldest, -1);
    EXPECT_EQ(NewsCommentSorter::IdsOf({}).newest, -1);
    const auto one = NewsCommentSorter::IdsOf(Block({12}).comments);
    EXPECT_EQ(one.oldest, 12) << "a single comment keeps its index, so older ones can still be offered";
    const auto many = NewsCommentSorter::IdsOf(Block({22, 21, 20}).comments);
    EXPECT_EQ(many.oldest, 20);
    EXPECT_EQ(many.newest, 22);
}

// RefreshComments returns whether the block's height changed, not whether comments were taken. It
// first requires the same news, a count above the stored one and at least one comment.
TEST(OffScreenCommentMerge, TakesOnlyAGrownCountWithComments) {
    auto block = Block({20, 21, 22}, 23);
    EXPECT_FALSE(block.RefreshComments(Block({23}, 23))) << "the count did not grow";
    EXPECT_FALSE(block.RefreshComments(Block({23}, 30, 8))) << "another news";
    EXPECT_FALSE(block.RefreshComments(Block({}, 30))) << "a larger count without comments";
    // A refused batch must not touch the count. Had the 30 been stored, the later pushes with 24
    // to 26 would no longer look like growth.
    EXPECT_EQ(block.commentsCount, 23);
    EXPECT_FALSE(block.newComments.has_value());

    // The first waiting comment brings up the button for new ones, so the block grows and the
    // result is true.
    EXPECT_TRUE(block.RefreshComments(Block({23}, 24)));
    EXPECT_EQ(block.commentsCount, 24);
    EXPECT_EQ(Waiting(block), (std::vector<int>{23}));
    EXPECT_FALSE(block.RefreshComments(Block({24}, 25))) << "the button was already there: same height";
    EXPECT_EQ(Waiting(block), (std::vector<int>{23, 24}));
    // These three end right before 20, so they join the shown list, and the longer list changes
    // the height again. The waiting comments are not involved.
    EXPECT_TRUE(block.RefreshComments(Block({17, 18, 19}, 26)));
    EXPECT_EQ(Indexes(block.comments), (std::vector<int>{17, 18, 19, 20, 21, 22}));
}

// The result says only whether canVote changed, although the whole poll is copied. The first push
// turns it from true to false; the second finds false already stored.
TEST(PollCopy, OverwritesEverythingAndTellsWhetherVotingChanged) {
    NewsInterviewResponse stored;
    stored.newsId = 3;
    stored.canVote = true;
    stored.items = {{1, 0, 0, "Yes"}, {2, 0, 0, "No"}};
    NewsInterviewResponse push;
    push.newsId = 3;
    push.votesCount = 5;
    push.questionText = "Q?";
    push.canVote = false;
    push.votedForIndex = 2;
    // One item more than stored, so the list has to be replaced and not updated item by item. The
    // third number of an item is its percent, 60 for the second one.
    push.items = {{1, 2, 40, "Yes"}, {2, 3, 60, "No"}, {3, 0, 0, "Maybe"}};
    EXPECT_TRUE(stored.RefreshInterview(push));
    EXPECT_EQ(stored.items.size(), 3u);
    EXPECT_EQ(stored.items[1].percent, 60);
    EXPECT_EQ(stored.votedForIndex, 2);
    EXPECT_FALSE(stored.RefreshInterview(push)) << "voting did not change the second time";
}

struct TextCase {
    const char* input;
    const char* expected;
};

class BodyUnescapeTest : public ::testing::TestWithParam<TextCase> {};

// Besides the exact text, the output must be valid UTF-8 whatever came in, including bodies with
// broken escapes or stray bytes.
TEST_P(BodyUnescapeTest, ResolvesLenientlyToValidUtf8) {
    const std::string out = NewsTextUtils::UnescapeBody(GetParam().input);
    EXPECT_EQ(out, GetParam().expected);
    EXPECT_TRUE(Wire::Utf8::IsValid(out));
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, BodyUnescapeTest,
    ::testing::Values(TextCase{R"(Line\nnext\ttab)", "Line\nnext\ttab"},
                      TextCase{R"(\x41\u0416\u00e9)", "AЖé"},
                      TextCase{R"(\uD83D\uDE00)", "\xF0\x9F\x98\x80"},
                      TextCase{R"(\.\[\\)", ".[\\"},
                      TextCase{R"(bad \q and \x4 and \u12G4 end\)", R"(bad \q and \x4 and \u12G4 end\)"},
                      TextCase{R"(lone \uD800 surrogate)", "lone \xEF\xBF\xBD surrogate"},
                      TextCase{"raw \xFF\xC3 bytes", "raw \xEF\xBF\xBD\xEF\xBF\xBD bytes"},
                      TextCase{R"(\101\060\cJ)", "A0\n"},
                      TextCase{"<color=#ffd34dff>Ok</color> Привет", "<color=#ffd34dff>Ok</color> Привет"}));

// The 10000 pieces alternate between a two-byte Cyrillic letter and a two-character escape, 20000
// bytes in all. Each escape shrinks to a single line feed, so 5000 * 2 + 5000 = 15000 bytes must
// come out, and a body cut short would be noticed by its size.
TEST(BodyUnescape, KeepsAVeryLongBodyWhole) {
    std::string body;
    for (int i = 0; i < 10000; ++i) {
        body += i % 2 ? "\\n" : "й";
    }
    const std::string out = NewsTextUtils::UnescapeBody(body);
    EXPECT_EQ(out.size(), 5000u * 2 + 5000u);
    EXPECT_TRUE(Wire::Utf8::IsValid(out));
}

struct LabelCase {
    const char* language;
    int n;
    const char* previous;
    const char* votes;
};

class NewsLabelsTest : public ::testing::TestWithParam<LabelCase> {
protected:
    // The language is set on a process-wide instance, so it is put back after each case and does
    // not leak into other tests.
    void TearDown() override { engine::Localization::Instance().Reset(); }
};

// No texts are loaded here, only the language is chosen: the words come from the code and not from
// a localization table.
TEST_P(NewsLabelsTest, UseTheFixedWordsOfTheLanguage) {
    const auto& c = GetParam();
    engine::Localization::Instance().SetLanguage(c.language);
    EXPECT_EQ(NewsTextUtils::PreviousCommentsLabel(c.n), c.previous);
    EXPECT_EQ(NewsTextUtils::VotesLine(c.n), c.votes);
}

// Russian has three forms, picked by the number's ending: 1 and 21 take the singular, 3 the form
// for few, 10 the form for many. The verb follows as well, so 1 and 10 differ there although their
// noun looks the same. The label leaves the number out for 1 but keeps it for 21. In English only
// 1 is singular, so 0 takes the plural.
INSTANTIATE_TEST_SUITE_P(
    Labels, NewsLabelsTest,
    ::testing::Values(
        LabelCase{"RU", 1, "ПРЕДЫДУЩИЙ КОММЕНТАРИЙ", "Проголосовал <color=#FFA523FF><b>1</b></color> человек"},
        LabelCase{"RU", 3, "ПРЕДЫДУЩИЕ 3 КОММЕНТАРИЯ", "Проголосовало <color=#FFA523FF><b>3</b></color> человека"},
        LabelCase{"RU", 10, "ПРЕДЫДУЩИЕ 10 КОММЕНТАРИЕВ",
                  "Проголосовало <color=#FFA523FF><b>10</b></color> человек"},
        LabelCase{"RU", 21, "ПРЕДЫДУЩИЙ 21 КОММЕНТАРИЙ", "Проголосовал <color=#FFA523FF><b>21</b></color> человек"},
        LabelCase{"EN", 1, "PREVIOUS COMMENT", "<color=#FFA523FF><b>1</b></color> person"},
        LabelCase{"EN", 0, "PREVIOUS COMMENTS", "<color=#FFA523FF><b>0</b></color> people"},
        LabelCase{"EN", 2, "PREVIOUS COMMENTS", "<color=#FFA523FF><b>2</b></color> people"}));

// The ending is cut only when it is exactly ".0" at the very end. "1.05" contains the same two
// characters further in and stays whole, and a text that is nothing but ".0" becomes empty.
TEST(CommentDate, DropsOnlyAFinalPointZero) {
    EXPECT_EQ(NewsTextUtils::CommentDate("12.05.2026 10:30.0"), "12.05.2026 10:30");
    EXPECT_EQ(NewsTextUtils::CommentDate("12.05.2026 10:30"), "12.05.2026 10:30");
    EXPECT_EQ(NewsTextUtils::CommentDate("1.05"), "1.05");
    EXPECT_EQ(NewsTextUtils::CommentDate(".0"), "");
}

}  // namespace
