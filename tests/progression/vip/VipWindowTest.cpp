// The VIP window on its real template: the bar runs up to a new view's progress (across a level too) before
// the window redraws, the free-points button sends once per view, the max-level group, and the gift panel's
// sequence.
#include "progression/vip/VipPopupRewardAnimScript.hpp"
#include "progression/vip/VipPopupScript.hpp"
#include "progression/vip/VipSingleInfoItemScript.hpp"
#include "tests/progression/ProgressionFixture.hpp"

namespace VipTests {
namespace {

using ProgressionTest::Sent;

// Builds the server's VIP view. The timers are in milliseconds, and 0 means the points or the gift
// can be taken now. activeIcon counts from 0 over three icons. The second info row has one value
// instead of three, to exercise a short row.
std::string Vip(int level, int value, int max, int activeIcon = 1, std::int64_t pointsTimer = 0, std::int64_t giftTimer = 0) {
    return R"({"type":24,"currentVipLevel":)" + std::to_string(level) +
           R"(,"currentVipLevelProgress":{"stuffType":2,"value":)" + std::to_string(value) + R"(,"max":)" +
           std::to_string(max) + R"(},"freeVipPoints":{"stuffType":2,"value":25,"url":"vip"},"freeVipPointsTimer":)" +
           std::to_string(pointsTimer) + R"(,"giftTimer":)" + std::to_string(giftTimer) +
           R"(,"vipInfo":{"vipLevelIconUrls":["a","b","c"],"currentActiveIcon":)" + std::to_string(activeIcon) +
           R"(,"infoViews":[{"description":"Gold","values":["+1%","+2%","+3%"]},{"description":"Speed","values":["+1%"]}]}})";
}

class VipWindowTest : public ProgressionTest::ProgressionFixture {
protected:
    // Sends the view as a user command and returns the window on show. When the window is already
    // open, the view goes to that same window, which is how the tests deliver updates.
    VIP::VipPopupScript* Show(const std::string& view) {
        Receive(User(), static_cast<int>(USER_COMMAND::GET_VIP_INFO), view);
        return OnShow<VIP::VipPopupScript>();
    }
};

TEST_F(VipWindowTest, FirstViewDrawsLevelProgressTableAndIcons) {
    auto* window = Show(Vip(3, 150, 500));
    ASSERT_NE(window, nullptr) << LogText();
    EXPECT_EQ(TextOf(window->vipLevelText), "VIP:3");
    EXPECT_EQ(TextOf(window->progressText), "150/500");
    // 150 of 500 fills 0.3 of the bar.
    EXPECT_FLOAT_EQ(window->progressSlider->normalizedValue(), 0.3F);
    EXPECT_TRUE(Shown(window->progressGroupGO));
    EXPECT_FALSE(Shown(window->maxLevelGroupGO));
    EXPECT_EQ(TextOf(window->freePointsButtonDescText), "FREE");
    ASSERT_EQ(window->infosTransform->children().size(), 2u);
    auto* second = window->infosTransform->children()[1]->GetComponent<VIP::VipSingleInfoItemScript>();
    ASSERT_NE(second, nullptr);
    // A row's values start at index 1 of its texts. The second row has only "+1%", so index 2 has
    // to be blanked and not keep text from the template.
    EXPECT_EQ(TextOf(second->textComonents[1]), "+1%");
    EXPECT_EQ(TextOf(second->textComonents[2]), "") << "a row with fewer values leaves the rest empty";
    // only the active level's frame is lit
    for (size_t i = 0; i < window->levelComponents.size(); ++i) {
        // The frame is the image on the icon's parent object. The helper's default active icon is
        // 1, so only the second frame may be enabled.
        auto* frame = window->levelComponents[i]->gameObject()->parent()->GetComponent<engine::ui::Image>();
        EXPECT_EQ(frame->enabled(), i == 1) << "icon " << i;
    }

    // Level and progress are unchanged, and only the active icon moves to 2, the last of the
    // three. That alone switches the window from the progress group to the max-level group.
    auto* last = Show(Vip(3, 150, 500, 2));
    EXPECT_EQ(last, window) << "a later view goes to the same window";
    EXPECT_FALSE(Shown(window->progressGroupGO));
    EXPECT_TRUE(Shown(window->maxLevelGroupGO));
}

TEST_F(VipWindowTest, BarRunsUpToTheNewProgressThenRedraws) {
    auto* window = Show(Vip(3, 40, 200));
    ASSERT_NE(window, nullptr);
    // The second view does not redraw at once. It is held while the bar runs, and currentView
    // changes only when the bar ends.
    Show(Vip(3, 100, 200));
    EXPECT_TRUE(window->animating());
    EXPECT_EQ(window->currentView->currentVipLevelProgress.value, 40) << "the old view stays until the bar ends";
    // The run takes about two seconds: after 1.0 s the bar is strictly between 40 and 100, and
    // after 2.1 s it has finished.
    RunSeconds(1.0);
    EXPECT_GT(window->shownProgress(), 40);
    EXPECT_LT(window->shownProgress(), 100);
    RunSeconds(1.1);
    EXPECT_FALSE(window->animating());
    EXPECT_EQ(TextOf(window->progressText), "100/200");
    EXPECT_EQ(window->currentView->currentVipLevelProgress.value, 100);

    // The smallest possible change, from 100 to 101, has to finish in the same time. A run that
    // never reached its target would leave the window animating and the new view undrawn.
    Show(Vip(3, 101, 200));
    RunSeconds(2.1);
    EXPECT_FALSE(window->animating()) << "a change of one point ends too";
    EXPECT_EQ(TextOf(window->progressText), "101/200");
}

TEST_F(VipWindowTest, LevelUpRunsToTheOldMaximumThenFromZeroToTheNewValue) {
    auto* window = Show(Vip(3, 150, 200));
    ASSERT_NE(window, nullptr);
    // The run has two parts, 150 to 200 on the old scale and then 0 to 30 on the new one. The
    // level text and the maximum of 300 belong to the second view.
    Show(Vip(4, 30, 300));
    bool sawFull = false;
    bool sawRestart = false;
    // Steps at 60 frames a second for at most five seconds, because the full bar and the restart
    // are passing states that one long step could miss.
    for (int frame = 0; frame < 300 && window->animating(); ++frame) {
        RunSeconds(1.0 / 60);
        const std::string text = TextOf(window->progressText);
        sawFull = sawFull || text == "200/200";
        // Counts the "/300" text only after the full bar was seen, which fixes the order of the
        // two parts. The size check keeps the unsigned subtraction from wrapping on a short text.
        sawRestart = sawRestart || (sawFull && text.size() > 4 && text.substr(text.size() - 4) == "/300");
    }
    EXPECT_TRUE(sawFull) << "the bar fills the old level";
    EXPECT_TRUE(sawRestart) << "then starts the new one";
    EXPECT_FALSE(window->animating());
    EXPECT_EQ(TextOf(window->progressText), "30/300");
    EXPECT_EQ(TextOf(window->vipLevelText), "VIP:4");
}

TEST_F(VipWindowTest, FreePointsSendOncePerViewAndARefusalDoesNotDisableTheButton) {
    auto* window = Show(Vip(3, 150, 500));
    ASSERT_NE(window, nullptr);
    TakeSent();
    window->getFreeVipPointsBtn->InvokeAction();
    // The second press comes before an answer and must send nothing, so one view allows one
    // request.
    window->getFreeVipPointsBtn->InvokeAction();
    EXPECT_EQ(Requests(1), (std::vector<Sent>{{1, 1016, ""}}));
    // the server refuses: the same view again
    Show(Vip(3, 150, 500));
    // The refusal brought a view with identical contents. It is the arrival of a view, not a
    // difference in it, that lets the button send again.
    window->getFreeVipPointsBtn->InvokeAction();
    EXPECT_EQ(Requests(1), (std::vector<Sent>{{1, 1016, ""}})) << "the button works again after a new view";
}

TEST_F(VipWindowTest, TimersShowTheirGroupsAndAskForTheViewAtTheirEnd) {
    // The points have 1500 ms to wait and the gift is ready, so the two groups must show opposite
    // states and only the points timer may run.
    auto* window = Show(Vip(3, 150, 500, 1, 1500, 0));
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(Shown(window->freePointsBtnGroupGO));
    EXPECT_TRUE(Shown(window->freePointsTimerGroupGO));
    EXPECT_EQ(TextOf(window->freePointsAmountText), "25");
    EXPECT_TRUE(window->getGiftBtn->interactable());
    EXPECT_TRUE(Shown(window->giftShineGO));
    EXPECT_FLOAT_EQ(window->giftGrayscale->GetGreyScaleAmount(), 0);
    EXPECT_TRUE(QueueCoroutineManager::Instance->IsTimerRunning(window->FreePointsTimerName()));
    EXPECT_FALSE(QueueCoroutineManager::Instance->IsTimerRunning(window->GiftTimerName()));
    TakeSent();
    // 1.6 s passes the 1500 ms timer. Its end sends 1015, the request for a fresh view, and does
    // not enable the button by itself.
    RunSeconds(1.6);
    EXPECT_EQ(Requests(1), (std::vector<Sent>{{1, 1015, ""}}));

    // The opposite case: the points are ready and the gift waits, so the gift button is disabled
    // and its picture fully grey.
    Show(Vip(3, 150, 500, 1, 0, 5000));
    EXPECT_FALSE(window->getGiftBtn->interactable());
    EXPECT_TRUE(Shown(window->giftTimerGroupGO));
    EXPECT_FLOAT_EQ(window->giftGrayscale->GetGreyScaleAmount(), 1);
}

TEST_F(VipWindowTest, GiftShowsItsItemsApartThenHidesAndAsksForTheView) {
    auto* window = Show(Vip(3, 150, 500));
    ASSERT_NE(window, nullptr);
    // The argument true includes inactive objects. The panel starts hidden and would not be found
    // without it.
    auto* panel = window->gameObject()->GetComponentInChildren<VIP::VipPopupRewardAnimScript>(true);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->gameObject()->activeSelf()) << "the panel waits hidden";
    TakeSent();
    window->getGiftBtn->InvokeAction();
    EXPECT_EQ(Requests(1), (std::vector<Sent>{{1, 1017, ""}}));
    // Answers the gift request with three items. The panel opens on this reply, not on the button
    // press.
    User().ExecuteCommand(1017, R"({"stuffs":[{"value":1,"url":"a","stuffDesc":"A"},{"value":2,"url":"b","stuffDesc":"B"},{"value":3,"url":"c","stuffDesc":"C"}]})");
    Frame();
    ASSERT_TRUE(panel->gameObject()->activeSelf());
    // Counts the items by scale, because all three exist from the start and one that has not had
    // its turn is kept at zero scale.
    const auto shown = [&] {
        int n = 0;
        for (auto* item : panel->container->children()) {
            n += engine::ui::RectTransform::Of(item)->localScale().x > 0 ? 1 : 0;
        }
        return n;
    };
    ASSERT_EQ(panel->container->children().size(), 3u);
    EXPECT_EQ(panel->count, 0) << "every icon arrived";
    // Time since the reply: nothing at 0.25 s, one item at 0.35, two at 0.75, three at 1.15. Each
    // check falls between two appearances, so a changed delay needs new steps here.
    RunSeconds(0.25);
    EXPECT_EQ(shown(), 0);
    RunSeconds(0.1);
    EXPECT_EQ(shown(), 1) << "the first 0.3 s after the icons";
    RunSeconds(0.4);
    EXPECT_EQ(shown(), 2);
    RunSeconds(0.4);
    EXPECT_EQ(shown(), 3);
    // At 3.05 s the panel is still open and has sent nothing; by 3.25 s it has closed and asked
    // for the view. The request must go with the hiding, not with the last item.
    RunSeconds(1.9);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_TRUE(Requests(1).empty());
    RunSeconds(0.2);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_EQ(Requests(1), (std::vector<Sent>{{1, 1015, ""}}));
}

}  // namespace
}  // namespace VipTests
