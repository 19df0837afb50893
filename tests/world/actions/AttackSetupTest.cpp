// The attack set-up on its real templates: the send and hire buttons by cooldown and units, the select-all
// toggle, the amounts that survive the hero detour in "AttackArmySettings.json", the back button and the
// attack that goes out; and the confirmation that sends it again.
#include "tests/world/actions/MapActionsFixture.hpp"
#include "world/actions/AttackArmySettingsPopupScript.hpp"
#include "world/actions/ActionsUi.hpp"
#include "framework/widgets/Ui.hpp"
#include "world/actions/ConfirmAttackPopupScript.hpp"
#include "base/army/ArmyCommand.hpp"

#include <boost/json.hpp>

namespace MapActionsTests {
namespace {

// Each test feeds the attack set-up a JSON view through the war buffer, works its widgets and
// compares the requests that come out. SetupView and Unit build the view, OpenSetup delivers it
// and throws away what opening it sent, and Attack decodes an outgoing attack. A request is
// compared as family, command and data, so {9, 9000, "42"} asks for the set-up of object 42. The
// tests never get replies by themselves: after such a request they must hand in the next view. The
// saved amounts file in the fixture's data folder carries state from one window to the next.
constexpr int SETUP = static_cast<int>(WAR_COMMAND::GET_ATTACK_FEATURE_INFO);

// `quantity` is how many units there are and `startQuantity` how many are chosen when the window
// opens. The carrying capacity is written as a decimal such as 2.500000, which is still a valid
// JSON number.
std::string Unit(int id, int quantity, int startQuantity, double carrying = 2) {
    return R"({"id":)" + std::to_string(id) + R"(,"url":"u)" + std::to_string(id) + R"(","quantity":)" +
           std::to_string(quantity) + R"(,"localizedName":"Unit )" + std::to_string(id) +
           R"(","startQuantity":)" + std::to_string(startQuantity) +
           R"(,"carryingPerUnit":)" + std::to_string(carrying) + "}";
}

// `cooldown` is in milliseconds. `extra` begins with its own comma and goes in last, so a key
// repeated there, such as canAttack, replaces the default before it.
std::string SetupView(const std::string& units, std::int64_t cooldown = 0, const std::string& extra = "") {
    return R"({"attackObjectView":{"id":42,"type":1,"name":"Rival's castle"},"cooldownTimer":)" +
           std::to_string(cooldown) + R"(,"units":[)" + units + R"(],"canAttack":true,"carryingIconUrl":"carry")" +
           extra + "}";
}

class AttackSetupTest : public MapActionsFixture {
protected:
    // Gives null when no such popup came up, so callers assert on it first. Dropping the requests
    // here means that a later TakeRequests shows only what the test's own steps sent.
    AttackArmySettingsPopupScript* OpenSetup(const std::string& view) {
        auto* popup = Open<AttackArmySettingsPopupScript>(war, SETUP, view);
        TakeRequests();
        return popup;
    }
    // An index past the last row gives null.
    static Army::SelectArmyAmountItemScript* Row(AttackArmySettingsPopupScript* popup, std::size_t i) {
        return i < popup->armySelectionScripts.size() ? popup->armySelectionScripts[i].Get() : nullptr;
    }
    // Goes through the slider's own setter, so the row, the totals and the select-all toggle
    // follow as they would after a drag.
    static void Slide(Army::SelectArmyAmountItemScript* row, float value) { row->slider->SetValue(value); }
    // startQuantity of each unit of the MAKE_ATTACK request, and its confirmed flag.
    static std::pair<std::vector<std::int64_t>, bool> Attack(const Sent& sent) {
        // The request is an array of two: the set-up view with its units first, the confirmed flag
        // second.
        const auto array = boost::json::parse(sent.data).as_array();
        std::vector<std::int64_t> amounts;
        for (const auto& unit : array.at(0).at("units").as_array()) {
            // to_number accepts any kind of JSON number that fits exactly, where as_int64 would
            // throw on one stored as unsigned or as a double.
            amounts.push_back(unit.at("startQuantity").to_number<std::int64_t>());
        }
        return {amounts, array.at(1).as_bool()};
    }
};

TEST_F(AttackSetupTest, CooldownHidesSendingUntilItEndsAndAsksAgain) {
    auto* popup = OpenSetup(SetupView(Unit(1, 100, 0), 90'000));
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(Shown(popup->sendAttackButton));
    EXPECT_FALSE(Shown(popup->hireUnitsButton));
    EXPECT_TRUE(Shown(popup->timerText));
    // 90,000 ms is a minute and a half. Only the hours and minutes are compared, so the seconds
    // may already have moved on.
    EXPECT_EQ(TextOf(popup->timerText).substr(0, 6), "00:01:") << TextOf(popup->timerText);
    EXPECT_EQ(TextOf(popup->headerText), "Rival's castle");
    // The clock advances in seconds, so 90 uses up the whole cooldown, and the next frame has to
    // notice that it ended.
    clock->Advance(90);
    Frame(0.016);
    EXPECT_EQ(TakeRequests(), (std::vector<Sent>{{9, 9000, "42"}}));
}

TEST_F(AttackSetupTest, WithoutUnitsOnlyHiringIsOffered) {
    // The cooldown is 0 and canAttack is true, so the empty unit list alone decides what is shown.
    auto* popup = OpenSetup(SetupView(""));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Shown(popup->hireUnitsButton));
    EXPECT_FALSE(Shown(popup->sendAttackButton));
    EXPECT_TRUE(Shown(popup->emptyListGO.Get()));
    EXPECT_FALSE(Shown(popup->selectAllToggle));
}

TEST_F(AttackSetupTest, SendButtonIsGreyAndInertWhileTheServerForbidsAnAttack) {
    // Ten units are already chosen, so an empty selection can't be what disables the button.
    auto* popup = OpenSetup(SetupView(Unit(1, 100, 10), 0, R"(,"canAttack":false)"));
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Shown(popup->sendAttackButton));
    EXPECT_FALSE(popup->sendAttackButton->interactable());
    // The label is found by position: it has to stay the button's second child in the template.
    const auto* label = popup->sendAttackButton->gameObject()->GetChild(1)->GetComponent<engine::ui::Label>();
    EXPECT_EQ(label->color(), ActionsUi::HexColor("#C8C8C8FF"));
}

TEST_F(AttackSetupTest, SelectAllFollowsTheSlidersAndSetsEveryMaximum) {
    // Both units start at their maximum, which is why the toggle is on from the start. The load is
    // 100 * 2.5 + 20 * 1 = 270.
    auto* popup = OpenSetup(SetupView(Unit(1, 100, 100, 2.5) + "," + Unit(2, 20, 20, 1)));
    ASSERT_NE(popup, nullptr);
    auto* toggle = popup->selectAllToggle.Get();
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(TextOf(popup->totalArmyQuantityText), "120");
    EXPECT_EQ(TextOf(popup->totalArmyCarryingText), "270");
    // lowering one slider clears the toggle
    Slide(Row(popup, 0), 40);
    EXPECT_FALSE(toggle->isOn());
    // 40 + 20 = 60: the toggle going off by itself must not be taken for the player's deselect,
    // which would have set both sliders to 0.
    EXPECT_EQ(TextOf(popup->totalArmyQuantityText), "60");
    EXPECT_EQ(Row(popup, 0)->inputField->text(), "40");
    // the player switches it on: every slider to its maximum, the toggle stays on
    engine::ui::PointerEventData click;
    // A pointer click takes the player's route through the toggle, unlike the change that followed
    // the slider above.
    toggle->OnPointerClick(click);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(Row(popup, 0)->GetCurrentAmount(), 100);
    EXPECT_EQ(TextOf(popup->totalArmyQuantityText), "120");
    toggle->OnPointerClick(click);
    // Switched off by the player, the toggle empties every row, while switched off by a slider it
    // leaves the others alone.
    EXPECT_EQ(TextOf(popup->totalArmyQuantityText), "0");
}

TEST_F(AttackSetupTest, TypedAmountsMoveTheSliderWithinItsRangeAndOtherTextIsIgnored) {
    auto* popup = OpenSetup(SetupView(Unit(1, 100, 10)));
    ASSERT_NE(popup, nullptr);
    auto* row = Row(popup, 0);
    struct Case {
        const char* typed;
        int amount;
    };
    // The cases run in order on one row: "abc" and the empty text must leave the 25 typed before
    // them. 500 is cut to the 100 units there are and -3 is raised to 0.
    for (const auto& c : {Case{"25", 25}, Case{"abc", 25}, Case{"", 25}, Case{"500", 100}, Case{"-3", 0}}) {
        row->inputField->SetText(c.typed);
        EXPECT_EQ(row->GetCurrentAmount(), c.amount) << c.typed;
    }
}

TEST_F(AttackSetupTest, AmountsSurviveTheHeroDetourAndANormalCloseDeletesTheFile) {
    auto* popup = OpenSetup(SetupView(Unit(1, 100, 0)));
    ASSERT_NE(popup, nullptr);
    Slide(Row(popup, 0), 40);
    Click(popup->heroSelectionBtn);
    Settle();
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(TakeRequests(), (std::vector<Sent>{{10, 10000, "1"}}));
    // The window has closed by now, but for the detour the file has to stay, as it is all that
    // remembers the 40.
    ASSERT_TRUE(std::filesystem::exists(DataFile(DataScript::ATTACK_ARMY_SETTINGS)));

    // the heroes list runs the deferred action once the hero is chosen
    auto action = DataScript::GetAction("SET_ATTACK_ARMY", true);
    ASSERT_TRUE(action);
    action();
    // The deferred action only asks for the set-up of the same target. The answer is the view
    // opened next.
    EXPECT_EQ(TakeRequests(), (std::vector<Sent>{{9, 9000, "42"}}));
    // The server offers 0 of unit 1, so the 40 expected below can come only from the file.
    popup = OpenSetup(SetupView(Unit(1, 100, 0) + "," + Unit(2, 30, 5), 0,
                                R"(,"heroView":{"heroId":3,"name":"Olga","url":"hero3"})"));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Row(popup, 0)->GetCurrentAmount(), 40);
    // a kind that was not saved keeps the server's amount
    EXPECT_EQ(Row(popup, 1)->GetCurrentAmount(), 5);
    EXPECT_EQ(TextOf(popup->heroNameText), "Olga");
    // Only one of the two hero buttons shows at a time: removing when the view has a hero,
    // choosing when it has none.
    EXPECT_TRUE(Shown(popup->removeHeroButton));
    EXPECT_FALSE(Shown(popup->heroSelectionBtn));

    // A file left behind after a normal close would bring the 40 back in a later set-up.
    Click(popup->closeBtn);
    Settle();
    EXPECT_FALSE(std::filesystem::exists(DataFile(DataScript::ATTACK_ARMY_SETTINGS)));
}

TEST_F(AttackSetupTest, SavedAmountsAreClampedToTheUnitsThereAreNowBeforeTheAttackGoes) {
    Army::AttackArmySettingsPopupView saved;
    saved.units.resize(1);
    saved.units[0].id = 1;
    saved.units[0].quantity = 100;
    // 80 of 100 were chosen, but the view opened below has only 50 units, so the saved 80 has to
    // come down to 50.
    saved.units[0].startQuantity = 80;
    ASSERT_TRUE(DataScript::SaveData(DataScript::ATTACK_ARMY_SETTINGS, saved));
    auto* popup = OpenSetup(SetupView(Unit(1, 50, 0)));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Row(popup, 0)->GetCurrentAmount(), 50);
    EXPECT_EQ(TextOf(popup->totalArmyQuantityText), "50");
    Click(popup->sendAttackButton);
    Settle();
    const auto requests = TakeRequests();
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].command, 9002);
    // The amount sent is the clamped 50, not the saved 80 or the server's 0. An attack sent from
    // the set-up goes out unconfirmed.
    EXPECT_EQ(Attack(requests[0]), (std::pair<std::vector<std::int64_t>, bool>{{50}, false}));
    EXPECT_FALSE(PopupShown());
}

TEST_F(AttackSetupTest, UnreadableSavedSetUpCountsAsMissingAndIsDeleted) {
    // One text is JSON that breaks off in the middle of a unit, the other isn't JSON at all.
    for (const char* text : {R"({"units":[{"id":1,"startQuantity":)", "\x01\x02not json"}) {
        WriteDataFile(DataScript::ATTACK_ARMY_SETTINGS, text);
        auto* popup = OpenSetup(SetupView(Unit(1, 100, 7)));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Row(popup, 0)->GetCurrentAmount(), 7);
        // Checked before the close, so the deletion can't be credited to the normal close, which
        // removes the file too.
        EXPECT_FALSE(std::filesystem::exists(DataFile(DataScript::ATTACK_ARMY_SETTINGS)));
        // Closes the window so that the second text meets a newly opened one.
        Click(popup->closeBtn);
        Settle();
    }
}

TEST_F(AttackSetupTest, HeroIsRemovedThroughTheArmyAndTheReplyAsksForTheSetUpAgain) {
    auto* popup = OpenSetup(SetupView(Unit(1, 100, 0), 0, R"(,"heroView":{"heroId":0,"name":"First"})"));
    ASSERT_NE(popup, nullptr);
    // hero 0 is a hero
    EXPECT_TRUE(Shown(popup->removeHeroButton));
    Click(popup->removeHeroButton);
    EXPECT_EQ(TakeRequests(), (std::vector<Sent>{{12, 12006, "0"}}));
    // Stands in for the army's reply, which the open window listens for.
    Messenger<bool>::Broadcast(ARMY_COMMAND::REMOVE_HERO, false);
    EXPECT_EQ(TakeRequests(), (std::vector<Sent>{{9, 9000, "42"}}));
    // the fresh set-up comes while this one shows: the same window, the player's amounts kept; a set-up
    // without a hero record has no hero
    Slide(Row(popup, 0), 40);
    // The new view again offers 0 of unit 1, so the 40 comes from the slider of the window that
    // stayed open.
    auto* again = OpenSetup(SetupView(Unit(1, 100, 0)));
    EXPECT_EQ(again, popup);
    EXPECT_EQ(Row(again, 0)->GetCurrentAmount(), 40);
    EXPECT_TRUE(Shown(again->heroSelectionBtn));
    EXPECT_FALSE(Shown(again->removeHeroButton));
}

TEST_F(AttackSetupTest, BackReopensTheTargetsActionsUnlessTheMailWindowIsWaiting) {
    // The order matters: the mail file stays in the folder once written, so the pass without it
    // has to come first.
    for (const bool mailWaiting : {false, true}) {
        if (mailWaiting) {
            WriteDataFile(DataScript::MAIL_AND_REPORTS, "{}");
        }
        auto* popup = OpenSetup(SetupView(Unit(1, 100, 0)));
        ASSERT_NE(popup, nullptr);
        Click(popup->backBtn);
        Settle();
        EXPECT_FALSE(PopupShown());
        const std::vector<Sent> reopen{{7, 7002, "42"}};
        EXPECT_EQ(TakeRequests(), mailWaiting ? std::vector<Sent>() : reopen) << mailWaiting;
    }
}

TEST_F(AttackSetupTest, ConfirmationShowsTheShieldTimeAndSendsTheAttackConfirmed) {
    // 30 units are chosen inside the nested view, and the confirmation has to send exactly those.
    const std::string attack = SetupView(Unit(1, 100, 30));
    struct Case {
        std::int64_t deltaTime;
        std::string text;
    };
    // 3,723,000 ms is 3600 + 120 + 3 seconds, shown as 01:02:03. With no time left the text is a
    // different sentence that names no time.
    const Case cases[] = {
        {3'723'000,
         "Your shield has <font=\"St.Transmission/ST_Buttons_Headers_Black_Outline_Shadow\"><color=#F8FbFFFF>"
         "01:02:03</color></font>\nleft."},
        {0, "Your shield will be gone."},
    };
    for (const auto& c : cases) {
        auto* popup = Open<ConfirmAttackPopupScript>(
            war, static_cast<int>(WAR_COMMAND::CONFIRM_ATTACK),
            R"({"attackView":)" + attack + R"(,"deltaTime":)" + std::to_string(c.deltaTime) + "}");
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(TextOf(popup->infoText), c.text);
        TakeRequests();
        Click(popup->attackBtn);
        Settle();
        const auto requests = TakeRequests();
        ASSERT_EQ(requests.size(), 1U);
        // The same request as from the set-up, but with the flag true.
        EXPECT_EQ(Attack(requests[0]), (std::pair<std::vector<std::int64_t>, bool>{{30}, true}));
        EXPECT_FALSE(PopupShown());
    }
}

}  // namespace
}  // namespace MapActionsTests
