/*
 * Checks a list that makes views only for the rows near the viewport and reuses them while
 * scrolling. TestAdapter stands for the data: the list asks it for heights, has it create holders
 * and fill them, and it records what was shown and which holders still exist. The fixture builds
 * viewport, scroll view, content and list; Init then hands over the heights and runs the first
 * frame. The tests scroll, drag, resize or change the count, run frames, and compare the rows'
 * places with sums of their heights. Later tests feed in bad heights and indexes and end with the
 * release of the views.
 */
#include "UiFixture.hpp"

#include "engine/log/Log.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RecyclingList.hpp"
#include "engine/ui/ScrollRect.hpp"

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using engine::ui::RecyclingList;
using engine::ui::RecyclingListHolder;
using engine::ui::RectTransform;

namespace {

// Rows of given heights; a row of height -1 is measured from its label (a content size fitter), as the
// chat and news lists do: its height is pending until the twin pass.
class TestAdapter : public engine::ui::RecyclingListAdapter {
public:
    // Indexed by item, so it must have at least as many entries as the item count given to the
    // list.
    std::vector<float> heights;
    std::vector<std::string> texts;  // for measured rows
    // The one answer IsRecyclable gives for any holder; false keeps a view from being reused for
    // another item.
    bool recyclable = true;
    // Needed as soon as a measured row is filled, because UpdateHolder asks the list for another
    // pass through it.
    RecyclingList* list = nullptr;
    int heightQueries = 0;
    // An item gets an entry only once it is shown, so the size of the map is the number of
    // different items shown so far.
    std::map<int, int> updates;  // item -> times shown
    // Added to in CreateHolder and erased by the holder's destructor, so its size counts the views
    // that exist, in sight or held.
    std::set<RecyclingListHolder*> alive;

    float ItemHeight(int index) override {
        ++heightQueries;
        // For a measured row 100 is only an estimate, used until the real height is known. The
        // texts in these tests come out lower, so the two can be told apart.
        return heights[size_t(index)] < 0 ? 100.0f : heights[size_t(index)];
    }
    std::unique_ptr<RecyclingListHolder> CreateHolder(int index) override {
        // The name keeps the index the view was first made for; a reused view may show another
        // item under it.
        auto* root = RectTransform::Of(engine::SceneObject::Create("Row" + std::to_string(index)));
        auto holder = std::make_unique<Holder>(root, this);
        alive.insert(holder.get());
        return holder;
    }
    // Runs for new and reused views alike, so it sets the text and the fitter's state each time
    // and leaves nothing over from the item shown before.
    void UpdateHolder(RecyclingListHolder& holder) override {
        const int i = holder.itemIndex();
        ++updates[i];
        auto* label = holder.root()->gameObject()->GetComponent<engine::ui::Label>();
        auto* fitter = holder.root()->gameObject()->GetComponent<engine::ui::ContentSizeFitter>();
        const bool measured = heights[size_t(i)] < 0;
        label->SetText(measured ? texts[size_t(i)] : "row " + std::to_string(i));
        // Must be switched off for rows of known height. A fitter left on from a measured row
        // would size the view by its text against the height the list gives it.
        fitter->SetEnabled(measured);
        if (measured) {
            // Marks the height as not known yet; the pass requested next is the one that reads it
            // after layout.
            holder.sizePending = true;
            list->ScheduleTwinPass();
        }
    }
    bool IsRecyclable(const RecyclingListHolder&, int) override { return recyclable; }

private:
    struct Holder : RecyclingListHolder {
        Holder(RectTransform* root, TestAdapter* owner) : RecyclingListHolder(root), owner(owner) {
            auto* o = root->gameObject();
            o->AddComponent<engine::ui::Label>()->SetFontSize(20);
            // Only the vertical direction is fitted; the width stays with the list, which derives
            // it from the viewport and the padding.
            o->AddComponent<engine::ui::ContentSizeFitter>()->SetVerticalFit(
                engine::ui::ContentSizeFitter::FitMode::PREFERRED_SIZE);
        }
        // Reaches into the adapter, so the adapter has to outlive every holder it made.
        ~Holder() override { owner->alive.erase(this); }
        TestAdapter* owner;
    };
};

// A viewport of 400 x 300 with its scroll view and content.
class RecyclingListTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        viewport = Rect(canvasObject, "Viewport", {0, 0, 400, 300});
        scroll = viewport->gameObject()->AddComponent<engine::ui::ScrollRect>();
        scroll->SetHorizontal(false);
        // Lets ScrollTo leave the content beyond either end, which the pull test and the scroll
        // through 500 rows need.
        scroll->SetMovementType(engine::ui::ScrollRect::MovementType::UNRESTRICTED);
        content = RectTransform::Of(engine::SceneObject::Create("Content", viewport->gameObject()));
        scroll->SetContent(content);
        list = viewport->gameObject()->AddComponent<RecyclingList>();
        adapter = std::make_shared<TestAdapter>();
        // The adapter of the fixture is tied to the list here; a test that puts in its own adapter
        // has to do this again.
        adapter->list = list;
    }
    void Init(std::vector<float> heights, engine::ui::RecyclingListParams params = {}) {
        // Overwrites whatever the caller left in this field, so tests only fill in the parameters
        // they care about.
        params.scrollRect = scroll;
        adapter->heights = std::move(heights);
        // Pads with a default text and keeps texts that a test set beforehand.
        adapter->texts.resize(adapter->heights.size(), "A line");
        list->Initialize(params, adapter);
        list->SetItemCount(int(adapter->heights.size()));
        Frame();
    }
    // Top of a row's root inside the content (0 at the content's top, growing downwards).
    float TopOf(int index) const {
        RecyclingListHolder* h = list->HolderOf(index);
        // Rows hang below the content's top with negative y, hence the sign. Row tops are never
        // negative, so -1 can only mean that the row has no view.
        return h ? -h->root()->anchoredPosition().y : -1.0f;
    }
    std::set<int> Shown() const {
        std::set<int> out;
        for (int i = 0; i < list->itemCount(); ++i) {
            // A row without a view gives null here, which is how the tests tell rows in sight from
            // the rest.
            if (list->HolderOf(i)) {
                out.insert(i);
            }
        }
        return out;
    }
    void ScrollTo(float offset) {
        // Raising the content by the offset brings that depth to the viewport's top. A negative
        // offset leaves a gap above the first row.
        content->SetAnchoredPosition({0, offset});
        Frame();
    }

    RectTransform* viewport = nullptr;
    RectTransform* content = nullptr;
    engine::ui::ScrollRect* scroll = nullptr;
    RecyclingList* list = nullptr;
    std::shared_ptr<TestAdapter> adapter;
};

TEST_F(RecyclingListTest, OnlyRowsInSightArePlacedByTheirHeights) {
    engine::ui::RecyclingListParams params;
    params.spacing = 10;
    params.paddingTop = 5;
    params.paddingBottom = 7;
    params.paddingLeft = 20;
    params.paddingRight = 30;
    Init({50, 120, 80, 200, 60, 90}, params);
    // Rows start at 5, 65, 195, 285 (in sight up to 300), 495...
    EXPECT_EQ(Shown(), (std::set<int>{0, 1, 2, 3}));
    EXPECT_FLOAT_EQ(TopOf(1), 65);
    EXPECT_FLOAT_EQ(TopOf(3), 285);
    const RectTransform* row3 = list->HolderOf(3)->root();
    // The width is the viewport's 400 less the paddings of 20 and 30.
    EXPECT_VEC2_NEAR(row3->size(), engine::Vec2(350, 200));
    EXPECT_FLOAT_EQ(row3->anchoredPosition().x, 20);
    // Six heights add up to 600, five gaps of 10 to 50, and the paddings of 5 and 7 come on top:
    // 662.
    EXPECT_FLOAT_EQ(list->contentHeight(), 5 + 600 + 50 + 7);
    EXPECT_FLOAT_EQ(content->size().y, list->contentHeight());

    // Row 2 ends at 195 + 80 = 275 and drops out, while row 3 runs from 285 to 485 and stays.
    ScrollTo(300);  // sight 300..600
    EXPECT_EQ(Shown(), (std::set<int>{3, 4, 5}));
    EXPECT_FLOAT_EQ(TopOf(5), 5 + 50 + 120 + 80 + 200 + 60 + 50);
}

struct HoldCase {
    const char* name;
    bool recyclable;
    // Passed on as heldHolders: how many views out of sight may be kept for later.
    int held;
};

const HoldCase kHoldCases[] = {
    {"Reused", true, 2},
    {"ReusedNoneHeld", true, 0},
    {"NeverReusedOneHeld", false, 1},
};

class RecyclingListHolding : public RecyclingListTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(RecyclingListHolding, ScrollingThroughKeepsTheViewsInSightPlusTheHeldOnes) {
    const auto& c = GetParam();
    adapter->recyclable = c.recyclable;
    engine::ui::RecyclingListParams params;
    params.heldHolders = c.held;
    std::vector<float> heights;
    for (int i = 0; i < 500; ++i) {
        // Gives uneven heights from 40 to 129 that are the same in each run: 40, 77, 114, 61 and
        // so on.
        heights.push_back(float(40 + (i * 37) % 90));
    }
    Init(heights, params);
    int mostInSight = 0;
    // Steps of 45 are far smaller than the viewport of 300, so no row can be jumped over between
    // two frames.
    for (float y = 0; y < list->contentHeight(); y += 45) {
        ScrollTo(y);
        mostInSight = std::max(mostInSight, list->visibleHolderCount());
        // The bound uses the largest number in sight so far, not the present one, since views made
        // for a fuller moment may remain. Stops at the first offset that breaks it.
        ASSERT_LE(int(adapter->alive.size()), mostInSight + c.held) << "at " << y;
    }
    if (c.recyclable) {
        // Counts views ever created, which is stricter than counting those alive: a list that
        // destroyed and remade views would pass the check in the loop but fail here.
        EXPECT_LE(list->holdersCreated(), mostInSight + c.held);
    } else {
        EXPECT_GE(list->holdersCreated(), 499);  // every row got its own view
    }
    // Every row was shown in turn, and the one at the end is in sight.
    EXPECT_EQ(int(adapter->updates.size()), 500);
    EXPECT_NE(list->HolderOf(499), nullptr);
    list->ClearHeldHolders();
    EXPECT_EQ(list->heldHolderCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, RecyclingListHolding, ::testing::ValuesIn(kHoldCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecyclingListTest, PendingRowsAreMeasuredBeforeTheyArePlaced) {
    std::vector<RecyclingListHolder*> measured;
    list->onItemMeasured = [&](RecyclingListHolder& h) {
        measured.push_back(&h);
        EXPECT_LT(h.root()->size().y, 100) << "the row has its laid-out height, not the estimate";
    };
    // Set before Init, which would otherwise fill in the same text for the three rows.
    adapter->texts = {"One line", "Two\nlines", "One line"};
    Init({-1, -1, -1});
    ASSERT_EQ(measured.size(), 3u);
    const float one = list->ItemSize(0);
    const float two = list->ItemSize(1);
    EXPECT_GT(one, 10);
    // Two lines must come out clearly taller than one, which shows that each row has its own
    // measured height.
    EXPECT_GT(two, one * 1.5f);
    // In the same frame the rows sit on their measured heights.
    EXPECT_FLOAT_EQ(TopOf(1), one);
    EXPECT_FLOAT_EQ(TopOf(2), one + two);
    // Rows 0 and 2 have the same text, so the height of one stands for both.
    EXPECT_FLOAT_EQ(list->contentHeight(), 2 * one + two);
    Frame();
    EXPECT_EQ(measured.size(), 3u) << "measured once";
}

TEST_F(RecyclingListTest, DraggingBringsTheRowsBelowIntoSight) {
    // Replaces the fixture's free movement, so that the drag cannot carry the content past its
    // ends.
    scroll->SetMovementType(engine::ui::ScrollRect::MovementType::CLAMPED);
    Init(std::vector<float>(30, 100));
    // Screen y grows upwards: dragging up shows what lies below.
    engine::Input::InjectMouseButton(0, true, {200, 50});
    Frame();
    for (int k = 1; k <= 10; ++k) {
        // Ten moves of 25 add up to 250 px, from y = 50 to 300. The check below asks only for more
        // than 200, as part of the way may go into the drag threshold.
        engine::Input::InjectMouseMove({200, 50 + 25.0f * float(k)});
        Frame();
    }
    engine::Input::InjectMouseButton(0, false, {200, 300});
    Frame();
    EXPECT_GT(list->scrollOffset(), 200);
    const int first = *Shown().begin();
    EXPECT_EQ(first, int(list->scrollOffset()) / 100);
    EXPECT_FLOAT_EQ(TopOf(first + 1), 100.0f * float(first + 1));
    // An offset that is no multiple of 100 cuts into four rows: 250 to 550, for example, touches
    // rows 2 to 5.
    EXPECT_EQ(int(Shown().size()), 4);
}

// A screen re-measures a row in sight: its fitter sizes the row at the end of the frame, then the screen asks
// the list for that height. The list must not put its old height back in between.
TEST_F(RecyclingListTest, ARowMeasuredByItsFitterKeepsThatHeightUntilTheListTakesIt) {
    Init({100, 100, 100});
    RecyclingListHolder* row = list->HolderOf(0);
    // Changes the view directly, not through the adapter, so the list has no word of it.
    row->root()->gameObject()->GetComponent<engine::ui::Label>()->SetText("Three\nshort\nlines");
    row->root()->gameObject()->GetComponent<engine::ui::ContentSizeFitter>()->SetEnabled(true);
    Frame();
    // Gives the list a pass after the fitter has done its work, which is when an old height would
    // be put back.
    Frame();
    const float fitted = row->root()->size().y;
    EXPECT_GT(fitted, 40);
    // If the text happened to come out at 100, the checks below could not tell the fitted height
    // from the old one.
    EXPECT_NE(fitted, 100);
    EXPECT_FLOAT_EQ(TopOf(1), 100) << "the list still places the rows below by the height it knows";
    list->RequestItemSize(0, fitted);
    Frame();
    EXPECT_FLOAT_EQ(TopOf(1), fitted);
    EXPECT_FLOAT_EQ(TopOf(2), fitted + 100);
}

TEST_F(RecyclingListTest, ResizingOneRowMovesTheRowsBelow) {
    Init({100, 100, 100});
    // The adapter still answers 100 for this row, so the list has to keep the requested height
    // itself. The tops become 40 and 140 and the content 240.
    list->RequestItemSize(0, 40);
    Frame();
    EXPECT_FLOAT_EQ(TopOf(1), 40);
    EXPECT_FLOAT_EQ(TopOf(2), 140);
    EXPECT_FLOAT_EQ(list->HolderOf(0)->root()->size().y, 40);
    EXPECT_FLOAT_EQ(list->contentHeight(), 240);
}

TEST_F(RecyclingListTest, JumpsToAnItemAsFarAsTheContentAllows) {
    Init(std::vector<float>(20, 100));  // 2000 tall, 300 in sight
    list->JumpTo(5);
    Frame();
    EXPECT_FLOAT_EQ(list->scrollOffset(), 500);
    EXPECT_EQ(*Shown().begin(), 5);
    // Item 5 ends at 600, and 600 - 300 puts that edge at the viewport's bottom. The offset is
    // read without a frame in between, so the jump takes effect at once.
    list->JumpTo(5, 1, 1);  // the bottom of item 5 at the bottom of the viewport
    EXPECT_FLOAT_EQ(list->scrollOffset(), 300);
    // Its top is at 1900, but the offset stops at 2000 - 300 = 1700.
    list->JumpTo(19);  // the last item: the end of the content at the bottom
    Frame();
    EXPECT_FLOAT_EQ(list->scrollOffset(), 1700);
    EXPECT_NE(list->HolderOf(19), nullptr);
}

TEST_F(RecyclingListTest, SmoothScrollReportsProgressAndCanBeStopped) {
    Init(std::vector<float>(20, 100));
    std::vector<float> progress;
    list->SmoothScrollTo(10, 0.5f, [&](float p) {
        progress.push_back(p);
        return true;
    });
    for (int i = 0; i < 40; ++i) {
        // 0.5 at steps of 0.05 makes about ten reports; nine are accepted because of rounding. The
        // remaining frames show that nothing is reported after the end.
        Frame(0.05);
    }
    ASSERT_GE(progress.size(), 9u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    // The final 1 must come exactly once, so a caller can use it as the sign that the scroll is
    // done.
    EXPECT_EQ(std::count(progress.begin(), progress.end(), 1.0f), 1);
    EXPECT_FLOAT_EQ(list->scrollOffset(), 1000);
    EXPECT_FALSE(list->smoothScrolling());

    // Answering false stops it where it is.
    progress.clear();
    list->SmoothScrollTo(0, 1.0f, [&](float p) {
        progress.push_back(p);
        // With steps of 0.1 this turns false at about 0.3. The list has then left 1000 but is
        // still well short of 0, which the two bounds on the offset check.
        return p < 0.3f;
    });
    for (int i = 0; i < 40; ++i) {
        Frame(0.1);
    }
    EXPECT_LT(progress.back(), 0.5f);
    EXPECT_GT(list->scrollOffset(), 100);
    EXPECT_LT(list->scrollOffset(), 1000);

    // The player's drag takes over.
    list->SmoothScrollTo(15, 2.0f);
    Frame();
    // Makes sure the scroll is still under way, or the check after the drag would prove nothing.
    ASSERT_TRUE(list->smoothScrolling());
    engine::Input::InjectMouseButton(0, true, {200, 100});
    Frame();
    // Three moves of 20 px take the pointer well past the drag threshold, so this counts as a drag
    // and not just a press.
    for (int k = 1; k <= 3; ++k) {
        engine::Input::InjectMouseMove({200, 100 + 20.0f * float(k)});
        Frame();
    }
    EXPECT_FALSE(list->smoothScrolling());
    engine::Input::InjectMouseButton(0, false, {200, 160});
    Frame();

    // No duration: at once, with the progress of 1.
    progress.clear();
    list->SmoothScrollTo(19, 0, [&](float p) {
        progress.push_back(p);
        return true;
    });
    // Checked without running a frame: the callback has been called before SmoothScrollTo returns.
    EXPECT_EQ(progress, (std::vector<float>{1.0f}));
    EXPECT_FLOAT_EQ(list->scrollOffset(), 1700);
}

TEST_F(RecyclingListTest, ViewportChangesAndTheFirstPassAreReported) {
    int firstPasses = 0;
    int resized = 0;
    // Both callbacks are set before Init, because the first pass already happens inside it.
    list->onFirstLayout = [&] { ++firstPasses; };
    list->onViewportResized = [&] {
        ++resized;
        // The heights change inside the callback, so row 1 can only move to 150 if the list asks
        // for heights after calling it.
        adapter->heights.assign(adapter->heights.size(), 150);  // what the models say after forgetting
    };
    Init(std::vector<float>(10, 100));
    Frame();
    EXPECT_EQ(firstPasses, 1);
    EXPECT_EQ(resized, 0);
    const int updatesBefore = adapter->updates[0];

    // Only the width changes. That still counts as a resize, since text may wrap differently and
    // change the heights.
    viewport->SetSizeDelta({300, 300});
    Frame();
    Frame();
    EXPECT_EQ(resized, 1);
    EXPECT_EQ(firstPasses, 1);
    EXPECT_FLOAT_EQ(TopOf(1), 150) << "heights asked again";
    EXPECT_EQ(adapter->updates[0], updatesBefore + 1) << "rows in sight shown again";
    EXPECT_FLOAT_EQ(list->HolderOf(0)->root()->size().x, 300);
}

TEST_F(RecyclingListTest, PullingDownPastTheFirstRowIsMeasured) {
    Init(std::vector<float>(10, 100));
    EXPECT_FLOAT_EQ(list->pullDistance(), 0);
    // The viewport now shows -275 to 25, so only the first 25 px of row 0 are in sight at its
    // bottom.
    ScrollTo(-275);
    EXPECT_FLOAT_EQ(list->pullDistance(), 275);
    EXPECT_NE(list->HolderOf(0), nullptr);
    // Scrolled into the content the distance is 0, not a negative number.
    ScrollTo(200);
    EXPECT_FLOAT_EQ(list->pullDistance(), 0);
}

TEST_F(RecyclingListTest, NewCountShowsTheRowsInSightAgain) {
    Init({100, 100, 100, 100});
    adapter->heights.insert(adapter->heights.begin(), {60, 60});  // two rows at the top
    // The adapter's vectors must cover the new count before the list is told, as it indexes them
    // by item.
    adapter->texts.resize(6, "A line");
    list->SetItemCount(6);
    Frame();
    EXPECT_FLOAT_EQ(TopOf(2), 120);
    // Updates are counted by index: item 0 was shown once by Init and again after the new count,
    // now with other data.
    EXPECT_EQ(adapter->updates[0], 2);
    // The tops are now 0, 60, 120 and 220; the next row would start at 320, below the viewport.
    EXPECT_EQ(Shown(), (std::set<int>{0, 1, 2, 3}));
    list->SetItemCount(0);
    Frame();
    EXPECT_TRUE(Shown().empty());
    EXPECT_FLOAT_EQ(list->contentHeight(), 0);
}

struct BadHeight {
    const char* name;
    float height;
};

const BadHeight kBadHeights[] = {
    {"Negative", -5},
    {"NaN", std::numeric_limits<float>::quiet_NaN()},
    {"Infinite", std::numeric_limits<float>::infinity()},
};

class RecyclingListBadHeight : public RecyclingListTest, public ::testing::WithParamInterface<BadHeight> {};

TEST_P(RecyclingListBadHeight, IsLoggedAndTakenAsZero) {
    struct Bad : TestAdapter {
        float bad = 0;
        float ItemHeight(int index) override {
            // Returned directly and not put into heights, where a negative value would mean a
            // measured row and be answered with 100.
            return index == 1 || index == 3 || index == 600 ? bad : TestAdapter::ItemHeight(index);
        }
    };
    auto bad = std::make_shared<Bad>();
    bad->bad = GetParam().height;
    bad->list = list;
    // Has to replace the fixture's adapter before Init, which passes on whatever this member
    // holds.
    adapter = bad;
    engine::LogCapture log;
    Init(std::vector<float>(1000, 50));
    // Three rows give a bad height but one message is expected, so a long list does not flood the
    // log.
    EXPECT_EQ(log.Count("heights that are negative or not numbers"), 1u);
    EXPECT_FLOAT_EQ(list->contentHeight(), 997 * 50);
    // Rows 1 and 3 take no room, so only rows 0 and 2 lie above: 50 + 50. The content height
    // likewise counts 997 of the 1000 rows.
    EXPECT_FLOAT_EQ(TopOf(4), 100);

    // Drops the earlier message, so the next check can only be met by the one about item 2.
    log.Clear();
    list->RequestItemSize(2, GetParam().height);
    Frame();
    EXPECT_TRUE(log.Contains(engine::LogLevel::WARNING, "for item 2"));
    // With row 2 at zero as well, only row 0 is left above row 4.
    EXPECT_FLOAT_EQ(TopOf(4), 50);
    EXPECT_FLOAT_EQ(TopOf(5), 100);
}

INSTANTIATE_TEST_SUITE_P(Table, RecyclingListBadHeight, ::testing::ValuesIn(kBadHeights),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecyclingListTest, IndexesOutOfRangeAreLoggedAndIgnored) {
    Init(std::vector<float>(10, 100));
    list->JumpTo(3);
    Frame();
    engine::LogCapture log;
    int calls = 0;
    list->JumpTo(10);
    list->JumpTo(-1);
    // Would count a call and let the scroll go on, so the 0 checked below means that it never
    // started.
    list->SmoothScrollTo(42, 0.5f, [&](float) { return ++calls > 0; });
    list->RequestItemSize(10, 80);
    list->RequestItemSize(-2, 80);
    // Unlike the other bad calls this one has an effect: it is logged and the list then shows no
    // rows.
    list->SetItemCount(-4);
    Frame();
    // One message for each of the six calls above.
    EXPECT_EQ(log.Count("Recycling list 'Viewport'"), 6u);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(Shown().empty());
    // Brings the rows back after the empty state, to show that the offset of 300 set by the valid
    // jump outlived it.
    list->SetItemCount(10);
    Frame();
    EXPECT_FLOAT_EQ(list->scrollOffset(), 300) << "the jumps out of range left the list where it was";
    EXPECT_NE(list->HolderOf(3), nullptr);
    EXPECT_EQ(list->HolderOf(10), nullptr);
    EXPECT_EQ(list->HolderOf(-1), nullptr);
}

TEST_F(RecyclingListTest, ReleaseDestroysTheRowViews) {
    // With reuse off, the rows scrolled out of sight stay held, so Release has held views to
    // destroy as well as those in sight.
    adapter->recyclable = false;
    Init(std::vector<float>(10, 100));
    ScrollTo(400);
    ASSERT_GT(list->heldHolderCount(), 0);
    list->Release();
    // The holders must be gone as soon as Release returns; the rows' scene objects under the
    // content are checked only after another frame.
    EXPECT_TRUE(adapter->alive.empty());
    Frame();
    EXPECT_EQ(content->gameObject()->childCount(), 0u);
    EXPECT_FALSE(list->initialized());
}

}  // namespace
