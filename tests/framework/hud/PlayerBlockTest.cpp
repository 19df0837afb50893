// The HUD's player block and event strip: what a USER_INFO shows and sounds, the badge of news and support
// through the badge manager, the player's id beyond the HUD's life, and the event buttons made, kept,
// hidden and destroyed from GET_USER_EVENTS with their countdowns and attention animation.
#include "HudFixture.hpp"
#include "core/records/EventsView.hpp"
#include "core/records/UserUIView.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/log/Log.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/Template.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/UiComponentTypes.hpp"
#include "framework/hud/AvatarGroupCanvasScript.hpp"
#include "framework/hud/EventGroupCanvasScript.hpp"
#include "framework/hud/HudComponentTypes.hpp"
#include "framework/hud/SingleEventItemScript.hpp"
#include "framework/scheduling/QueueCoroutineManager.hpp"
#include "framework/text/TextComponentTypes.hpp"
#include "framework/text/TextWrapper.hpp"
#include "framework/widgets/WidgetComponentTypes.hpp"

#include <gtest/gtest.h>

namespace {

// Broadcasts the records a server would send and checks what the HUD makes of them: texts, bar,
// badge, sounds, event buttons, and the commands the fixture collects from outgoing messages. Both
// fixtures wire their script's fields inside an activation batch and then run a frame, because the
// scripts ask for their data as they start. After that a test calls Receive, runs frames where
// time or destruction matters, and reads the components. The commands pile up across a test, so
// they are cleared before an exact comparison.
std::shared_ptr<UserUIView> User(std::int32_t level, float progress = 0, float max = 100,
                                 std::int64_t id = 7) {
    auto view = std::make_shared<UserUIView>();
    view->userId = id;
    view->userName = "Commander";
    view->accountLevel = level;
    view->currentProgress = progress;
    view->maxProgress = max;
    view->vipText = "VIP 3";
    return view;
}

class PlayerBlockTest : public HudFixture {
protected:
    // The label and its wrapper sit on one object; the tests read the shown text back through the
    // wrapper.
    TextWrapper* Text(engine::SceneObject* parent, const char* name) {
        auto* o = engine::SceneObject::Create(name, parent);
        o->AddComponent<engine::ui::Label>();
        return o->AddComponent<TextWrapper>();
    }
    // The batch keeps the block inactive until all its fields are set. The frame at the end lets
    // it start, which also sends its first request, so commands is not empty when this returns.
    AvatarGroupCanvasScript* CreateGroup() {
        engine::Runtime::BeginActivationBatch();
        auto* hud = engine::SceneObject::Create("Avatar");
        auto* group = hud->AddComponent<AvatarGroupCanvasScript>();
        group->avatarButton = engine::SceneObject::Create("Picture", hud)->AddComponent<SingleActionButton>();
        group->userNameText = Text(hud, "Name");
        group->levelText = Text(hud, "Level");
        group->progressText = Text(hud, "Progress");
        group->vipText = Text(hud, "Vip");
        group->progressBar = engine::SceneObject::Create("Bar", hud)->AddComponent<engine::ui::Slider>();
        group->indicatorGO = engine::SceneObject::Create("Indicator", hud);
        group->levelUpSound = MakeClip("levelup", 0.1);
        engine::Runtime::EndActivationBatch();
        Frame();
        return group;
    }
    // In C++ a function declared here hides the base's functions of the same name. The using
    // declaration below brings the notification form back, so both kinds of Receive can be called.
    static void Receive(const std::shared_ptr<UserUIView>& view) {
        Messenger<std::shared_ptr<UserUIView>>::Broadcast(USER_COMMAND::USER_INFO, view);
    }
    using NotificationsFixture::Receive;
};

TEST_F(PlayerBlockTest, ShowsTheViewAndSoundsOnlyALevelChange) {
    auto* group = CreateGroup();
    EXPECT_EQ(commands.front(), (SentCommand{1, 1009, ""})) << "the block asks for its data when it starts";
    // The progress is cut, not rounded, so 99999.9 shows as 99999, while 250000 is shortened to
    // 250K. The bar uses the uncut values: 99999.9 / 250000 is just under 0.4.
    Receive(User(5, 99999.9f, 250000));
    EXPECT_EQ(group->userNameText->text(), "Commander");
    EXPECT_EQ(group->levelText->text(), "5");
    EXPECT_EQ(group->progressText->text(), "99999/250K");
    EXPECT_EQ(group->vipText->text(), "VIP 3");
    EXPECT_NEAR(group->progressBar->normalizedValue(), 0.4f, 1e-4);
    // The first record sets the level without a sound, as there is no earlier level to compare
    // with. Going from 5 to 6 then sounds once, and a second 6 stays silent.
    EXPECT_EQ(Sounds("levelup"), 0u);
    Receive(User(6));
    EXPECT_EQ(Sounds("levelup"), 1u);
    Receive(User(6));
    EXPECT_EQ(Sounds("levelup"), 1u);

    // Drops the request sent at the start, so the click's command can be compared alone. Its
    // payload is the id 7 that the record carried.
    commands.clear();
    group->avatarButton->InvokeAction();
    EXPECT_EQ(commands, (std::vector<SentCommand>{{1, 1022, "7"}})) << "the avatar opens the own profile";
}

// A maximum of 0 gives a fraction of 0 instead of a division by zero, and NaN counts as 0. The
// text cuts 1.5 to 1, but the fraction keeps it and gives 0.5. The last check goes past the 64-bit
// limit of about 9.22e18 twice, by a little and by a lot, and both must read the same.
TEST_F(PlayerBlockTest, ServerFloatsOutsideTheIntegerRangeAreClamped) {
    struct Case {
        float current, max;
        const char* text;
        float fraction;
    };
    for (const Case& c : {Case{50, 0, "50/0", 0}, Case{std::nanf(""), 100, "0/100", 0},
                          Case{1.5f, 3, "1/3", 0.5f}, Case{7.9f, 10, "7/10", 0.79f}}) {
        EXPECT_EQ(AvatarGroupCanvasScript::ProgressText(c.current, c.max), c.text);
        EXPECT_FLOAT_EQ(AvatarGroupCanvasScript::ProgressFraction(c.current, c.max), c.fraction) << c.text;
    }
    // beyond the 64-bit range: clamped, not undefined
    EXPECT_EQ(AvatarGroupCanvasScript::ProgressText(-1e30f, 1e30f),
              AvatarGroupCanvasScript::ProgressText(-9.3e18f, 9.3e18f));
}

// A null record must not clear what is shown: level 5 from the record before it stays.
TEST_F(PlayerBlockTest, ARecordOfNoneIsLoggedAndChangesNothing) {
    auto* group = CreateGroup();
    Receive(User(5));
    engine::LogCapture log;
    Receive(std::shared_ptr<UserUIView>());
    EXPECT_TRUE(log.Contains("USER_INFO without a record"));
    EXPECT_EQ(group->levelText->text(), "5");
}

// The id is held outside the component, so it can be read after instance has gone empty. The value
// needs more than 32 bits, so a narrower type on the way would change it.
TEST_F(PlayerBlockTest, ThePlayersIdOutlivesTheHud) {
    auto* group = CreateGroup();
    Receive(User(5, 0, 1, 123456789012345));
    engine::Object::Destroy(group->gameObject());
    Frame();
    EXPECT_FALSE(AvatarGroupCanvasScript::instance);
    EXPECT_EQ(AvatarGroupCanvasScript::GetUserId(), 123456789012345);
}

TEST_F(PlayerBlockTest, NewsAndSupportLightTheBadgeWithAManagerAndNothingBreaksWithout) {
    // This group is built before any manager exists, and must start and be destroyed without one.
    auto* orphan = CreateGroup();
    EXPECT_FALSE(orphan->indicatorGO->activeSelf()) << "no manager: no badge";
    engine::Object::Destroy(orphan->gameObject());
    Frame();

    auto* manager = CreateManager();
    auto* group = CreateGroup();
    Receive({{NOTIFICATION_TYPE::NEWS, 2}});
    EXPECT_TRUE(group->indicatorGO->activeSelf());
    // The badge depends on both counts together: support at 0 does not switch it off while news is
    // at 2, only news at 0 does.
    Receive({{NOTIFICATION_TYPE::SUPPORT, 0}});
    EXPECT_TRUE(group->indicatorGO->activeSelf()) << "news is still above zero";
    Receive({{NOTIFICATION_TYPE::NEWS, 0}});
    EXPECT_FALSE(group->indicatorGO->activeSelf());

    engine::Object::Destroy(manager->gameObject());
    Frame();
    Receive({{NOTIFICATION_TYPE::NEWS, 3}});
    // Switching the object off and on makes the block go through its enabling again, now with a
    // manager that has been destroyed.
    group->gameObject()->SetActive(false);
    group->gameObject()->SetActive(true);
    EXPECT_FALSE(group->indicatorGO->activeSelf()) << "a destroyed manager counts as absent";
    // The group goes after its manager here, so its own clean-up must also cope with the manager
    // being gone.
    engine::Object::Destroy(group->gameObject());
    Frame();
}

// The strip with a template per kind: a button with its timer label and an animator.
class EventGroupTest : public HudFixture {
protected:
    // The component types are registered first because the button templates name them as strings.
    // The queue manager is made before the strip, and the strip's templates are added inside the
    // batch so that they are there when it wakes. Clearing the commands at the end drops what was
    // sent at the start.
    void SetUp() override {
        HudFixture::SetUp();
        engine::ui::UiComponentTypes::Register();
        TextComponentTypes::Register();
        WidgetComponentTypes::Register();
        HudComponentTypes::Register();
        engine::ComponentRegistry::Register<engine::Animator>("Animator");
        queue = engine::SceneObject::Create("Queues")->AddComponent<QueueCoroutineManager>();
        engine::Runtime::BeginActivationBatch();
        group = engine::SceneObject::Create("Events")->AddComponent<UI::EventGroupCanvasScript>();
        // Only these two kinds get a template; another test relies on WEEKLY_BONUS having none.
        for (auto kind : {UI::EVENT_TYPE::OFFERS, UI::EVENT_TYPE::PAID_QUESTS}) {
            group->buttonsPrefabs.push_back(
                {kind, ButtonTemplate(kind == UI::EVENT_TYPE::OFFERS ? "Offers" : "Paid")});
        }
        engine::Runtime::EndActivationBatch();
        Frame();
        commands.clear();
    }
    // In the fields, # means the object itself and #Timer its child of that name, so the item
    // script finds its button and animation beside it and its text one level down.
    static std::shared_ptr<engine::Template> ButtonTemplate(const std::string& name) {
        return engine::Template::Parse(name, R"({"name":")" + name + R"(","components":[
            {"type":"SingleActionButton"},{"type":"Animator"},
            {"type":"UI::EventsGroupButtonAnimScript","anim":"#"},
            {"type":"UI::SingleEventItemScript","button":"#","timerText":"#Timer","animScript":"#"}],
            "children":[{"name":"Timer","components":[{"type":"UI::Text"},{"type":"RichTextWrapper"}]}]})");
    }
    // An empty optional sends a view without a list, which the strip must treat differently from a
    // view with an empty list.
    static void Receive(std::optional<std::vector<UI::SingleEventItemView>> events) {
        auto view = std::make_shared<UI::EventsView>();
        view->events = std::move(events);
        Messenger<std::shared_ptr<UI::EventsView>>::Broadcast(USER_COMMAND::GET_USER_EVENTS, view);
    }
    // Gives null when the kind has no button or its button has been destroyed, so callers that go
    // on to use the result need a kind that was listed.
    engine::SceneObject* Button(UI::EVENT_TYPE kind) { return group->instantiatedEventButtons[kind].Get(); }
    static std::string TimerText(engine::SceneObject* button) {
        return button->GetComponent<UI::SingleEventItemScript>()->timerText->text();
    }

    QueueCoroutineManager* queue = nullptr;
    UI::EventGroupCanvasScript* group = nullptr;
};

// The second value of an event is its time left in milliseconds: 60000 shows as 00:01:00.
TEST_F(EventGroupTest, AButtonPerListedKindWithCountdownAndClick) {
    Receive(std::vector<UI::SingleEventItemView>{{UI::EVENT_TYPE::OFFERS, 60000, true, false}});
    Frame();
    auto* offers = Button(UI::EVENT_TYPE::OFFERS);
    ASSERT_NE(offers, nullptr);
    EXPECT_TRUE(offers->activeSelf());
    EXPECT_EQ(TimerText(offers), "00:01:00");
    offers->GetComponent<SingleActionButton>()->InvokeAction();
    EXPECT_EQ(commands, (std::vector<SentCommand>{{6, 6005, ""}}));

    commands.clear();
    // One second more than the countdown, then another frame. The text is empty afterwards, and
    // the request for new events has gone out exactly once.
    Frame(61);
    Frame();
    EXPECT_EQ(TimerText(offers), "");
    EXPECT_EQ(commands, (std::vector<SentCommand>{{1, 1035, ""}})) << "the end of the countdown asks again";

    Receive(std::vector<UI::SingleEventItemView>{});
    Frame();
    EXPECT_EQ(Button(UI::EVENT_TYPE::OFFERS), nullptr) << "a kind gone from the list loses its button";
}

// The third value says whether the button is shown. Turning it off must hide the same object, not
// destroy it, which is why the pointer is compared and then still used.
TEST_F(EventGroupTest, ButtonsPersistAcrossViewsAndHiddenOnesStayMade) {
    Receive(std::vector<UI::SingleEventItemView>{{UI::EVENT_TYPE::PAID_QUESTS, 0, true, false}});
    auto* paid = Button(UI::EVENT_TYPE::PAID_QUESTS);
    Receive(std::vector<UI::SingleEventItemView>{{UI::EVENT_TYPE::PAID_QUESTS, 0, false, false}});
    EXPECT_EQ(Button(UI::EVENT_TYPE::PAID_QUESTS), paid);
    EXPECT_FALSE(paid->activeSelf());
}

TEST_F(EventGroupTest, BadListsAndKindsAreLoggedAndTheStripKeepsWorking) {
    Receive(std::vector<UI::SingleEventItemView>{{UI::EVENT_TYPE::OFFERS, 1000, true, false}});
    engine::LogCapture log;
    Receive(std::nullopt);
    EXPECT_TRUE(log.Contains("without an event list"));
    EXPECT_NE(Button(UI::EVENT_TYPE::OFFERS), nullptr) << "no list is not an empty list";
    // A view that is null altogether must be survived too; the list sent next proves that the
    // strip still works.
    Messenger<std::shared_ptr<UI::EventsView>>::Broadcast(USER_COMMAND::GET_USER_EVENTS, nullptr);

    // The bad entries come first, so the good ones show that one bad entry does not end the
    // handling of the list. The largest 64-bit time is capped at 87600 hours, ten years of 365
    // days, and a negative time shows no text.
    Receive(std::vector<UI::SingleEventItemView>{{static_cast<UI::EVENT_TYPE>(42), 1000, true, false},
                                                 {UI::EVENT_TYPE::WEEKLY_BONUS, 1000, true, false},
                                                 {UI::EVENT_TYPE::OFFERS, INT64_MAX, true, false},
                                                 {UI::EVENT_TYPE::PAID_QUESTS, -5, true, false}});
    Frame();
    EXPECT_TRUE(log.Contains("Unknown event type 42"));
    EXPECT_EQ(Button(UI::EVENT_TYPE::WEEKLY_BONUS), nullptr) << "a kind without template gets no button";
    EXPECT_EQ(TimerText(Button(UI::EVENT_TYPE::OFFERS)), "87600:00:00") << "a huge timer is capped";
    EXPECT_EQ(TimerText(Button(UI::EVENT_TYPE::PAID_QUESTS)), "");
}

// The fourth value asks for the animation. The wait is still on at 1.9 s and over by 2.1 s.
TEST_F(EventGroupTest, TheAttentionAnimationShowsOnceAfterItsWait) {
    Receive(std::vector<UI::SingleEventItemView>{{UI::EVENT_TYPE::OFFERS, 0, true, true}});
    auto* offers = Button(UI::EVENT_TYPE::OFFERS);
    auto* anim = offers->GetComponent<UI::EventsGroupButtonAnimScript>();
    auto* animator = offers->GetComponent<engine::Animator>();
    EXPECT_TRUE(anim->waiting());
    Frame(1.9);
    EXPECT_FALSE(animator->IsTriggerSet(UI::EventsGroupButtonAnimScript::SHOW_TRIGGER));
    Frame(0.2);
    Frame();
    EXPECT_FALSE(anim->waiting());
    // The same button gets a view without the request, which must switch its animation off.
    Receive(std::vector<UI::SingleEventItemView>{{UI::EVENT_TYPE::OFFERS, 0, true, false}});
    EXPECT_FALSE(anim->enableAnimation);
    // Called directly in place of the animator; with the animation off it must not begin another
    // wait.
    anim->OnDefaultTriggered();
    EXPECT_FALSE(anim->waiting()) << "a disabled animation does not wait again";
}

}  // namespace
