/*
 * Checks a list whose limit calls a handler but drops nothing by itself, and whose Remove takes
 * one match at a time. The overflow test makes the same three adds with and without a handler,
 * then compares the list and the items handed over.
 */
#include "core/state/LimitedList.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct OverflowCase {
    const char* name;
    bool withHandler;
    std::vector<int> expected;
    std::vector<int> handed;
};

class LimitedListOverflowTest : public ::testing::TestWithParam<OverflowCase> {};

TEST_P(LimitedListOverflowTest, HandlerRunsBeforeTheAppendAndTheListNeverDropsByItself) {
    LimitedList<int> list(2);
    std::vector<int> handed;
    if (GetParam().withHandler) {
        list.AddRemoveHandler([&](const int& item) {
            handed.push_back(item);
            // the handler removes the very item it is given: the list must not hold a dangling one
            EXPECT_TRUE(list.Remove(item));
        });
    }
    list.Add(1);
    list.Add(2);
    // The list is full at two items, so the handler gets 1, the oldest, and removes it before 3 is
    // appended, which gives {2, 3}. Without a handler the list simply grows to three.
    list.Add(3);
    EXPECT_EQ(list.items(), GetParam().expected);
    EXPECT_EQ(handed, GetParam().handed);
    EXPECT_EQ(list.size, 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, LimitedListOverflowTest,
                         ::testing::Values(OverflowCase{"Handler", true, {2, 3}, {1}},
                                           OverflowCase{"NoHandler", false, {1, 2, 3}, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LimitedListTest, RemoveTakesOnlyTheFirstEqualItem) {
    LimitedList<std::string> list(5);
    for (const char* item : {"a", "b", "a"}) {
        list.Add(item);
    }
    EXPECT_TRUE(list.Remove("a"));
    EXPECT_EQ(list.items(), (std::vector<std::string>{"b", "a"}));
    EXPECT_FALSE(list.Remove("c"));
    EXPECT_EQ(list.Count(), 2u);
}

}  // namespace
