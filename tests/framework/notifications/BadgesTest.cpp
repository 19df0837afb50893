// The HUD badges: when each one subscribes and reads its counts, what it shows, that it leaves its
// manager's events when it goes, and the badges and the manager built from a template.
#include "NotificationsFixture.hpp"
#include "engine/templates/Template.hpp"
#include "engine/templates/TemplateLoader.hpp"
#include "engine/ui/UiComponentTypes.hpp"
#include "framework/notifications/DailyProgressiveBonusEventButtonScript.hpp"
#include "framework/notifications/DailyQuestsButtonScript.hpp"
#include "framework/notifications/MailAndReportsButtonScript.hpp"
#include "framework/notifications/NotificationComponentTypes.hpp"
#include "framework/notifications/WeeklyBonusEventButtonScript.hpp"

#include <gtest/gtest.h>

namespace {

using T = NOTIFICATION_TYPE;

// Holds the helpers the badge tests share. Only the newest badge's indicator is remembered, so a
// test that creates two badges checks the second one from then on.
class BadgesTest : public NotificationsFixture {
protected:
    // A button with the badge component and its indicator child, shown until the badge decides.
    template <class Badge, class Owner>
    Badge* CreateBadge(engine::Ref<engine::SceneObject> Owner::*indicatorField) {
        // The batch brackets the construction so that the indicator field is already set when the
        // badge's activation code first decides whether to show it.
        engine::Runtime::BeginActivationBatch();
        auto* button = engine::SceneObject::Create("Button");
        indicator = engine::SceneObject::Create("Indicator", button);
        auto* badge = button->AddComponent<Badge>();
        // The member pointer lets one helper serve badges whose fields have different names. Owner
        // is deduced apart from Badge because the address of an inherited field has the base
        // class's member pointer type.
        badge->*indicatorField = indicator;
        engine::Runtime::EndActivationBatch();
        return badge;
    }
    // Switches the object off and on to run the enable path again. On an object that is already
    // inactive only the second call changes anything.
    static void Reenable(engine::Component* badge) {
        badge->gameObject()->SetActive(false);
        badge->gameObject()->SetActive(true);
    }
    engine::SceneObject* indicator = nullptr;
};

// The two bonus badges behave alike; each follows only its own kind.
template <class Badge>
struct BonusCase {
    // Chosen at compile time from the badge type. Any type other than the weekly badge counts as
    // the progressive one, so a third badge would need its own branch here.
    static constexpr T kind =
        std::is_same_v<Badge, UI::WeeklyBonusEventButtonScript> ? T::WEEKLY_BONUS : T::PROGRESSIVE_BONUS;
    static constexpr T other = kind == T::WEEKLY_BONUS ? T::PROGRESSIVE_BONUS : T::WEEKLY_BONUS;
};

template <class Badge>
class BonusBadgeTest : public BadgesTest {};
using BonusBadges =
    ::testing::Types<UI::DailyProgressiveBonusEventButtonScript, UI::WeeklyBonusEventButtonScript>;
// Runs each typed test once per badge type. The base class depends on the type parameter there, so
// inherited members need this-> and the member template call needs the template keyword.
TYPED_TEST_SUITE(BonusBadgeTest, BonusBadges);

TYPED_TEST(BonusBadgeTest, ShowsTheCurrentCountAtCreationAndFollowsItsKindUntilDestroyed) {
    using Case = BonusCase<TypeParam>;
    auto* manager = this->CreateManager();
    // at() throws if the manager has no event for this kind, which ends the test before a missing
    // event can be used.
    auto& event = *manager->events.at(Case::kind);

    auto* unknown = this->template CreateBadge<TypeParam>(&TypeParam::notificationGO);
    EXPECT_FALSE(this->indicator->activeSelf()) << "an unknown count hides the badge";

    // The view carries both kinds. The badge shows for its own 2 and is not hidden by the other
    // kind's 0.
    this->Receive({{Case::kind, 2}, {Case::other, 0}});
    EXPECT_TRUE(this->indicator->activeSelf());
    this->Receive({{Case::other, 5}});
    EXPECT_TRUE(this->indicator->activeSelf()) << "the other bonus does not touch it";

    // From here on the indicator belongs to this second badge, so the checks for the cached count
    // and for the reset below look at it and not at the first.
    this->template CreateBadge<TypeParam>(&TypeParam::notificationGO);
    EXPECT_TRUE(this->indicator->activeSelf()) << "a badge made later shows the cached count at once";
    EXPECT_EQ(event.HandlerCount(), 2u);

    // The cached 2 drops to 0 and that 0 is raised, which hides the badge without a new view.
    manager->ResetNotifications(Case::kind);
    EXPECT_FALSE(this->indicator->activeSelf());

    engine::Object::Destroy(unknown->gameObject());
    // Destruction completes at the end of the frame, and the handler count falls from 2 to 1 only
    // then.
    this->Frame();
    EXPECT_EQ(event.HandlerCount(), 1u) << "a destroyed badge leaves the event";
}

TYPED_TEST(BonusBadgeTest, WithoutAManagerAtCreationItStaysHidden) {
    using Case = BonusCase<TypeParam>;
    // The badge looks for the manager when it is created. As none exists yet it never subscribes,
    // so the later count of 3 leaves it hidden and the event has no handlers.
    this->template CreateBadge<TypeParam>(&TypeParam::notificationGO);
    EXPECT_FALSE(this->indicator->activeSelf());
    auto* manager = this->CreateManager();
    this->Receive({{Case::kind, 3}});
    EXPECT_FALSE(this->indicator->activeSelf());
    EXPECT_EQ(manager->events.at(Case::kind)->HandlerCount(), 0u);
}

TEST_F(BadgesTest, DailyQuestsBadgeSubscribesOnceWhenEnabledAndRereadsOnEveryEnable) {
    auto* manager = CreateManager();
    // The view arrives before the badge exists, so the 2 it shows can only come from the manager's
    // cache and not from an event.
    Receive({{T::DAILY_QUEST, 2}});
    auto* badge = CreateBadge<UI::DailyQuestsButtonScript>(&UI::DailyQuestsButtonScript::indicatorGO);
    EXPECT_TRUE(indicator->activeSelf()) << "read when first enabled";
    EXPECT_EQ(badge->dailyQuestsCount, 2);
    EXPECT_EQ(manager->onDailyQuestCountChanged.HandlerCount(), 1u) << "subscribes when enabled";
    // Lets the badge's start step run, which must not add a second handler to the one added on
    // enable.
    Frame();
    EXPECT_EQ(manager->onDailyQuestCountChanged.HandlerCount(), 1u) << "and not again when it starts";

    Receive({{T::DAILY_QUEST, 0}});
    EXPECT_FALSE(indicator->activeSelf());
    EXPECT_EQ(badge->dailyQuestsCount, 0);

    // The count changes to 1 while the badge is off. The check after enabling requires the
    // indicator to show it, whichever way the badge learned of it.
    badge->gameObject()->SetActive(false);
    Receive({{T::DAILY_QUEST, 1}});
    Reenable(badge);
    EXPECT_TRUE(indicator->activeSelf());

    engine::Object::Destroy(badge->gameObject());
    Frame();
    EXPECT_EQ(manager->onDailyQuestCountChanged.HandlerCount(), 0u);
}

TEST_F(BadgesTest, ABadgeThatStartsBeforeAnyManagerJoinsItOnItsNextEnable) {
    auto* badge = CreateBadge<UI::DailyQuestsButtonScript>(&UI::DailyQuestsButtonScript::indicatorGO);
    // Runs the start step with no manager in the scene. The badge must stay hidden and must still
    // be able to subscribe later.
    Frame();
    EXPECT_FALSE(indicator->activeSelf());

    auto* manager = CreateManager();
    Receive({{T::DAILY_QUEST, 3}});
    EXPECT_FALSE(indicator->activeSelf()) << "it never subscribed";
    Reenable(badge);
    EXPECT_TRUE(indicator->activeSelf()) << "but reads the count when enabled again";
    EXPECT_EQ(manager->onDailyQuestCountChanged.HandlerCount(), 1u) << "and subscribes then";
    Reenable(badge);
    EXPECT_EQ(manager->onDailyQuestCountChanged.HandlerCount(), 1u) << "once per manager";
    Receive({{T::DAILY_QUEST, 0}});
    EXPECT_FALSE(indicator->activeSelf()) << "later counts reach it";
}

TEST_F(BadgesTest, TheMailBadgeShowsWhenMailOrReportsWait) {
    auto* manager = CreateManager();
    auto* badge = CreateBadge<UI::MailAndReportsButtonScript>(&UI::MailAndReportsButtonScript::indicatorGO);
    // Lets the badge start before the first view is delivered.
    Frame();
    // The steps build on each other, because a kind missing from a view keeps its count. After the
    // fourth step mail is 1 and reports 0, so the badge still shows; it hides only when mail also
    // drops to 0. News does not count.
    const struct {
        Counts view;
        bool shown;
    } steps[] = {
        {{{T::MAIL, 0}, {T::REPORTS, 0}}, false},
        {{{T::REPORTS, 2}}, true},
        {{{T::MAIL, 1}}, true},
        {{{T::REPORTS, 0}}, true},
        {{{T::MAIL, 0}}, false},
        {{{T::NEWS, 4}}, false},
    };
    for (const auto& s : steps) {
        Receive(s.view);
        EXPECT_EQ(indicator->activeSelf(), s.shown)
            << "mail " << badge->currentMailCount << ", reports " << badge->currentReportsCount;
    }
    // Writing to the cache raises no event, so the 6 can reach the badge only through the reread
    // on enable.
    manager->notificationsCache[T::REPORTS] = 6;  // as if set while the badge was hidden
    Reenable(badge);
    EXPECT_TRUE(indicator->activeSelf());
    EXPECT_EQ(badge->currentReportsCount, 6);

    engine::Object::Destroy(badge->gameObject());
    Frame();
    // The sum is 0 only when both are, so a handler left on either event fails the check.
    EXPECT_EQ(manager->onMailCountChanged.HandlerCount() + manager->onReportsCountChanged.HandlerCount(), 0u);
}

// The test covers three paths with the manager gone: enabling a badge again, destroying badges
// that had subscribed, and reading the static instance. Apart from the last check it passes by
// finishing without a crash.
TEST_F(BadgesTest, BadgesOutliveTheirManagerQuietly) {
    auto* manager = CreateManager();
    auto* quests = CreateBadge<UI::DailyQuestsButtonScript>(&UI::DailyQuestsButtonScript::indicatorGO);
    auto* mail = CreateBadge<UI::MailAndReportsButtonScript>(&UI::MailAndReportsButtonScript::indicatorGO);
    auto* bonus =
        CreateBadge<UI::WeeklyBonusEventButtonScript>(&UI::WeeklyBonusEventButtonScript::notificationGO);
    Frame();
    // The manager goes first and a frame completes it, so the badges must later leave events whose
    // owner no longer exists.
    engine::Object::Destroy(manager->gameObject());
    Frame();
    Reenable(quests);
    for (engine::Component* badge :
         {static_cast<engine::Component*>(quests), static_cast<engine::Component*>(mail),
          static_cast<engine::Component*>(bonus)}) {
        engine::Object::Destroy(badge->gameObject());
    }
    Frame();
    EXPECT_EQ(UINotificationsManager::instance.Get(), nullptr);
}

// A raise works from the handlers present when it began. In the first raise "second" is removed
// and "late" added by the first handler, yet "second" still runs and "late" does not. In the
// second raise it is the other way round.
TEST(NotificationEventTest, AHandlerAddedOrRemovedWhileRaisingTakesEffectFromTheNextRaise) {
    NotificationEvent event;
    std::vector<std::string> calls;
    NotificationEvent::Handler late = [&](std::int32_t) { calls.push_back("late"); };
    NotificationEvent::Handler second = [&](std::int32_t) { calls.push_back("second"); };
    event.Add([&](std::int32_t v) {
        calls.push_back("first " + std::to_string(v));
        event.Add(late);
        event.Remove(second);
    });
    event.Add(second);
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second"}));
    calls.clear();
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "late"}));
    // The second raise added "late" again, so the list holds the first handler and "late" twice.
    // Removing a handler that was never added leaves those three.
    event.Remove(NotificationEvent::Handler([](std::int32_t) {}));
    EXPECT_EQ(event.HandlerCount(), 3u) << "an unknown handler is ignored";
}

// The HUD as a template builds it: the manager with its sound by address, and the four badges bound to
// their indicators by reference.
TEST_F(BadgesTest, TheManagerAndBadgesBuiltFromATemplate) {
    // The loader and both sets of component types must be in place before instantiation, since the
    // template names its scripts and its sound as strings.
    AddLoader();
    engine::ui::UiComponentTypes::Register();
    NotificationComponentTypes::Register();
    const std::string badge = R"({"name": "Badge", "rect": {}, "active": true})";
    // Builds the JSON of one button whose badge field is a reference such as "#Quests/Badge", the
    // path of its own child under the HUD. The name is used in both places, so the two cannot
    // drift apart.
    auto button = [&](const char* name, const char* type, const char* field) {
        return std::string(R"({"name": ")") + name + R"(", "rect": {}, "components": [{"type": ")" + type +
               R"(", ")" + field + R"(": "#)" + name + R"(/Badge"}], "children": [)" + badge + "]}";
    };
    const std::string text =
        R"({"name": "HUD", "rect": {}, "components": [
        {"type": "UINotificationsManager", "notificationSound": ")" +
        Url("coin") + R"("}], "children": [)" +
        button("Progressive", "UI::DailyProgressiveBonusEventButtonScript", "notificationGO") + "," +
        button("Weekly", "UI::WeeklyBonusEventButtonScript", "notificationGO") + "," +
        button("Quests", "UI::DailyQuestsButtonScript", "indicatorGO") + "," +
        button("Mail", "UI::MailAndReportsButtonScript", "indicatorGO") + "]}";
    auto t = engine::Template::Parse("HUD", text);
    ASSERT_TRUE(t);
    auto* hud = engine::TemplateLoader::Instantiate(*t);
    ASSERT_TRUE(hud);
    auto* manager = hud->GetComponent<UINotificationsManager>();
    ASSERT_EQ(UINotificationsManager::instance.Get(), manager) << "awake before the badges that need it";
    EXPECT_EQ(manager->notificationSoundUrl(), Url("coin"));
    // Waits until the mail badge has subscribed, which does not have to happen during
    // instantiation. A view sent earlier could be missed by it.
    ASSERT_TRUE(FramesUntil([&] { return manager->events.at(T::MAIL)->HandlerCount() == 1; }));

    auto shown = [&](const char* name) { return hud->Find(std::string(name) + "/Badge")->activeSelf(); };
    EXPECT_FALSE(shown("Progressive") || shown("Weekly") || shown("Quests") || shown("Mail"));
    // This is the manager's first view, so it is silent and seeds the cache with zeros for three
    // kinds. Mail is absent from it and stays unknown.
    Receive({{T::PROGRESSIVE_BONUS, 1}, {T::WEEKLY_BONUS, 0}, {T::DAILY_QUEST, 0}, {T::REPORTS, 0}});
    EXPECT_TRUE(shown("Progressive"));
    EXPECT_FALSE(shown("Weekly") || shown("Quests") || shown("Mail"));

    // The clip loads over some frames, so the views are sent again each frame until it is heard.
    // The second view returns the counts to 0, so the next try sees three rises again. Those rises
    // make the three sounds; the drops to 0 are silent.
    ASSERT_TRUE(FramesUntil([&] {
        silent->ClearPlayed();
        Receive({{T::WEEKLY_BONUS, 1}, {T::DAILY_QUEST, 2}, {T::REPORTS, 3}});
        Receive({{T::WEEKLY_BONUS, 0}, {T::DAILY_QUEST, 0}, {T::REPORTS, 0}});
        return Sounds("coin") == 3;
    })) << "the clip from the template's address plays once it has loaded";
}

}  // namespace
