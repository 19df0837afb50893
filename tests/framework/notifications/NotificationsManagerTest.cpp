// The badge manager: what each view raises and sounds, reading and resetting counts, the views it ignores,
// one live manager per scene, and the server's record reaching it through the USER buffer.
#include "NotificationsFixture.hpp"
#include "app/BufferRegistry.hpp"
#include "engine/log/Log.hpp"
#include "framework/notifications/MailAndReportsButtonScript.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using T = NOTIFICATION_TYPE;
using Raised = std::vector<std::pair<NOTIFICATION_TYPE, std::int32_t>>;

// Gives each test one manager with the recorder attached before any view, so the recorder also
// sees what the first view raises.
class NotificationsManagerTest : public NotificationsFixture {
protected:
    void SetUp() override {
        NotificationsFixture::SetUp();
        manager = CreateManager();
        recorder.Attach(*manager);
    }
    UINotificationsManager* manager = nullptr;
    Recorder recorder;
};

TEST_F(NotificationsManagerTest, TheFirstViewIsSilentAndLaterOnesSoundOnlyForChangedCountsAboveZero) {
    auto* button = engine::SceneObject::Create("MailButton");
    auto* indicator = engine::SceneObject::Create("Badge", button);
    auto* badge = button->AddComponent<UI::MailAndReportsButtonScript>();
    badge->indicatorGO = indicator;
    // Lets the badge start, with its indicator set, before the first view arrives.
    Frame();

    // Each step is compared with the count the previous one left. The first 2 is raised silently,
    // the repeated 2 raises nothing, 2 to 3 raises and sounds once, and 3 to 0 raises without a
    // sound.
    const struct {
        Counts view;
        Raised raised;
        size_t sounds;
        bool badgeShown;
    } steps[] = {
        {{{T::MAIL, 2}}, {{T::MAIL, 2}}, 0, true},
        {{{T::MAIL, 2}}, {}, 0, true},
        {{{T::MAIL, 3}}, {{T::MAIL, 3}}, 1, true},
        {{{T::MAIL, 0}}, {{T::MAIL, 0}}, 0, false},
    };
    int step = 0;
    for (const auto& s : steps) {
        // Both records are cleared for each view, so the expected values are per step and not
        // running totals.
        recorder.raised.clear();
        silent->ClearPlayed();
        Receive(s.view);
        EXPECT_EQ(recorder.raised, s.raised) << "view " << step;
        EXPECT_EQ(Sounds(), s.sounds) << "view " << step;
        EXPECT_EQ(indicator->activeSelf(), s.badgeShown) << "view " << step;
        ++step;
    }
}

TEST_F(NotificationsManagerTest, EachChangedKindOfALaterViewRaisesAndSoundsOnItsOwn) {
    // Three kinds in one first view. Zero mail is raised as well, because there is nothing yet to
    // compare it with.
    Receive({{T::SUPPORT, 1}, {T::MAIL, 0}, {T::NEWS, 5}});
    EXPECT_EQ(recorder.raised, (Raised{{T::SUPPORT, 1}, {T::MAIL, 0}, {T::NEWS, 5}}))
        << "every kind of the first view, in list order, even unchanged zeros";
    EXPECT_EQ(Sounds(), 0u);

    recorder.raised.clear();
    // Mail goes from 0 to 4, news stays at 5, daily quests appear with 2 and support drops from 1
    // to 0. That makes three raises in list order, and two sounds for the changed counts above
    // zero.
    Receive({{T::MAIL, 4}, {T::NEWS, 5}, {T::DAILY_QUEST, 2}, {T::SUPPORT, 0}});
    EXPECT_EQ(recorder.raised, (Raised{{T::MAIL, 4}, {T::DAILY_QUEST, 2}, {T::SUPPORT, 0}}));
    EXPECT_EQ(Sounds(), 2u) << "mail and the new daily quests, not the support count that dropped";

    Receive({{T::REPORTS, 1}});
    EXPECT_EQ(manager->GetNotificationsCount(T::MAIL), 4) << "a kind missing from a view keeps its count";
    EXPECT_EQ(manager->GetNotificationsCount(T::NEWS), 5);
    EXPECT_EQ(manager->GetNotificationsCount(T::REPORTS), 1);
}

TEST_F(NotificationsManagerTest, ResetDropsACachedCountToZeroWithoutASound) {
    // The -1 marks a kind with no cached count, which callers can tell apart from a received 0.
    EXPECT_EQ(manager->GetNotificationsCount(T::NEWS), -1) << "never received";

    Receive({{T::DAILY_QUEST, 4}, {T::MAIL, 0}});
    recorder.raised.clear();
    // The cached 4 becomes 0, and the 0 is raised so that badges can hide.
    manager->ResetNotifications(T::DAILY_QUEST);
    EXPECT_EQ(recorder.raised, (Raised{{T::DAILY_QUEST, 0}}));
    EXPECT_EQ(manager->GetNotificationsCount(T::DAILY_QUEST), 0);

    recorder.raised.clear();
    manager->ResetNotifications(T::DAILY_QUEST);
    // Mail was received as 0, so there is nothing to drop and no event is raised.
    manager->ResetNotifications(T::MAIL);
    EXPECT_TRUE(recorder.raised.empty()) << "already 0";

    // Weekly bonus was never received. Storing a 0 for it would turn "unknown" into "none", so the
    // reset must not create an entry.
    manager->ResetNotifications(T::WEEKLY_BONUS);
    EXPECT_TRUE(recorder.raised.empty());
    EXPECT_EQ(manager->notificationsCache.count(T::WEEKLY_BONUS), 0u) << "an uncached kind stays uncached";
    EXPECT_EQ(Sounds(), 0u);

    // The cache holds 0 after the reset, so 1 is a change above zero and both raises and sounds.
    // Had the old 4 stayed as the basis, a new 4 would have gone unnoticed.
    Receive({{T::DAILY_QUEST, 1}});
    EXPECT_EQ(recorder.raised, (Raised{{T::DAILY_QUEST, 1}})) << "the reset count is what a view compares to";
    EXPECT_EQ(Sounds(), 1u);
}

TEST_F(NotificationsManagerTest, UnknownKindsAreCachedButRaiseNothing) {
    // Uses up the silent first view, so the missing sound below is due to the unknown kinds.
    Receive({{T::MAIL, 1}});
    recorder.raised.clear();
    // Neither value has an event in the manager. The counts 3 and 2 are still stored and can be
    // read back, but nothing is raised or sounded.
    Receive({{static_cast<T>(-1), 3}, {static_cast<T>(9), 2}});
    EXPECT_TRUE(recorder.raised.empty());
    EXPECT_EQ(Sounds(), 0u);
    EXPECT_EQ(manager->GetNotificationsCount(static_cast<T>(-1)), 3);
    EXPECT_EQ(manager->GetNotificationsCount(static_cast<T>(9)), 2);
}

TEST_F(NotificationsManagerTest, AViewWithoutAListIsIgnoredAndTheNextViewIsStillTheFirst) {
    engine::LogCapture log;
    // Two ways to have no list: a null view, and a view whose optional list is absent. Neither
    // becomes the current view, so the mail count that follows still gets the silent treatment of
    // a first view.
    Receive(std::shared_ptr<UINotificationView>());
    Receive(std::make_shared<UINotificationView>());
    EXPECT_EQ(manager->currentView, nullptr);

    Receive({{T::MAIL, 2}});
    EXPECT_EQ(recorder.raised, (Raised{{T::MAIL, 2}}));
    EXPECT_EQ(Sounds(), 0u) << "the first real view is silent";
    EXPECT_FALSE(log.Contains(engine::LogLevel::ERROR, ""));
}

TEST_F(NotificationsManagerTest, WithoutAClipOrAPlayerTheCountsStillFlow) {
    // The first view is silent anyway. Sending it now means that the two changes below would sound
    // if a clip and a player were both there.
    Receive({{T::MAIL, 1}});
    manager->notificationSound = nullptr;
    Receive({{T::MAIL, 2}});
    // Now the player is missing and the clip is back, the reverse of the step before. Frame()
    // completes the destruction before the next view.
    engine::Object::Destroy(audio->gameObject());
    Frame();
    manager->notificationSound = MakeClip("notification", 0.1);
    Receive({{T::MAIL, 3}});
    // The last raise carries the 3, so the missing player did not stop the event.
    EXPECT_EQ(recorder.raised.back(), std::make_pair(T::MAIL, 3));
    EXPECT_EQ(Sounds(), 0u);
}

// Uses the base fixture, because NotificationsManagerTest already creates a manager in its SetUp
// and the order of creation matters here.
TEST_F(NotificationsFixture, ALaterManagerStaysInertWhileTheLiveOneExistsThenTakesOverEmpty) {
    auto* first = CreateManager("HUD1");
    auto* second = CreateManager("HUD2");
    EXPECT_EQ(UINotificationsManager::instance.Get(), first);
    // The inert manager has not built its events, which is how it differs from the live one. It
    // has all seven after taking over.
    EXPECT_TRUE(second->events.empty());

    Receive({{NOTIFICATION_TYPE::MAIL, 2}});
    EXPECT_EQ(first->GetNotificationsCount(NOTIFICATION_TYPE::MAIL), 2);
    EXPECT_EQ(second->GetNotificationsCount(NOTIFICATION_TYPE::MAIL), -1) << "the inert one receives nothing";

    engine::Object::Destroy(first->gameObject());
    // This frame removes the first manager and leaves no instance. The takeover comes in the next
    // frame, so the two Frame() calls check separate steps.
    Frame();
    EXPECT_EQ(UINotificationsManager::instance.Get(), nullptr) << "a destroyed manager counts as absent";
    Frame();
    ASSERT_EQ(UINotificationsManager::instance.Get(), second);
    Recorder recorder;
    // Attached only after the takeover, since before it there were no events to attach to.
    recorder.Attach(*second);
    EXPECT_EQ(second->events.size(), 7u);
    // The same count the first manager had received. It is raised again because nothing was handed
    // over, and it is silent because it is the new manager's first view.
    Receive({{NOTIFICATION_TYPE::MAIL, 2}});
    EXPECT_EQ(recorder.raised.size(), 1u) << "it starts empty: its first view raises silently";
    EXPECT_EQ(Sounds(), 0u);
}

// The request is a static call, so it must reach the message listener with no manager in the
// scene. The pair holds the command family and the command, the same 1031 the buffer handles in
// the next test.
TEST_F(NotificationsFixture, AskingForTheCountsNeedsNoManager) {
    UINotificationsManager::GetNotifications();
    EXPECT_EQ(sent, (std::vector<std::pair<int, int>>{{1, 1031}}));
}

TEST_F(NotificationsFixture, TheServersRecordReachesTheManagerThroughTheUserBuffer) {
    // Ties command numbers to their buffers and must come before ExecuteCommand. The fixture's
    // TearDown clears the registrations again.
    RegisterAllBuffers();
    auto* manager = CreateManager();
    UserBuffer buffer;
    // Key 0 arrives as mail with 3 and key 4 as daily quests with 1. Key 9 has no named kind but
    // is cached all the same. News is not in the record and still reads -1.
    buffer.ExecuteCommand(
        1031, R"({"notifications":[{"key":0,"value":3},{"key":4,"value":1},{"key":9,"value":7}]})");
    EXPECT_EQ(manager->GetNotificationsCount(NOTIFICATION_TYPE::MAIL), 3);
    EXPECT_EQ(manager->GetNotificationsCount(NOTIFICATION_TYPE::DAILY_QUEST), 1);
    EXPECT_EQ(manager->GetNotificationsCount(static_cast<NOTIFICATION_TYPE>(9)), 7);
    EXPECT_EQ(manager->GetNotificationsCount(NOTIFICATION_TYPE::NEWS), -1);

    // A null list and an empty record must both leave the cached counts as they were, so mail
    // stays at 3.
    buffer.ExecuteCommand(1031, R"({"notifications":null})");
    buffer.ExecuteCommand(1031, "");
    EXPECT_EQ(manager->GetNotificationsCount(NOTIFICATION_TYPE::MAIL), 3);
}

// The text is compared exactly, so field names, field order, numeric keys and the lack of spaces
// all belong to the expected form.
TEST(UINotificationViewTest, TheWireFormRoundTrips) {
    const std::string wire = R"({"notifications":[{"key":0,"value":3},{"key":4,"value":1}]})";
    const auto view = JsonHelper::ToObject<UINotificationView>(wire);
    // Checks the parsed view and then its optional list, because the lines below dereference both.
    ASSERT_TRUE(view && view->notifications);
    ASSERT_EQ(view->notifications->size(), 2u);
    EXPECT_EQ((*view->notifications)[1].key, NOTIFICATION_TYPE::DAILY_QUEST);
    EXPECT_EQ((*view->notifications)[1].value, 1);
    EXPECT_EQ(JsonHelper::ToJson(*view), wire);
}

}  // namespace
