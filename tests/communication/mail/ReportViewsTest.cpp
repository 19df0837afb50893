// The battle and scouting report views inside the mail window: what each kind shows, the army panels and
// their totals, the notice of a refused attack, and the hand-offs to the maps' screens.
#include "tests/communication/mail/MailWindowFixture.hpp"

#include "communication/mail/AttackReportItemScript.hpp"
#include "communication/mail/ReportHandOffs.hpp"
#include "communication/mail/ScoutReportArmyGroupScript.hpp"
#include "communication/mail/ScoutReportArmyItemScript.hpp"
#include "communication/mail/ScoutReportItemScript.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "core/records/UserUIView.hpp"
#include "framework/hud/AvatarGroupCanvasScript.hpp"

namespace MailWindowTest {
namespace {

using namespace MailAndReports;

// SetUp gives this id to the hud as the current user, so a side whose userId is 8 counts as the
// player's own.
constexpr std::int64_t PLAYER = 8;

// Builds the JSON of one side of a battle. The losses are fixed, which is why the views show
// "5/70". A null army leaves the armyView key out altogether, the form in which an unknown army
// arrives. The name is pasted in without escaping, so it must not contain quotes or backslashes.
std::string Side(int type, const char* name, std::int64_t id, bool winner, std::int64_t userId, const char* army) {
    return std::string(R"({"obejctType":)") + std::to_string(type) + R"(,"name":")" + name + R"(","id":)" +
           std::to_string(id) + R"(,"isWinner":)" + (winner ? "true" : "false") +
           R"(,"lossesAmount":5,"startArmyAmount":70,"userId":)" + std::to_string(userId) +
           (army ? std::string(R"(,"armyView":)") + army : "") + "}";
}

// An army whose sums are easy to follow: the quantities give 10 + 5 + 0 = 15 and the start
// quantities 50 + 20 + 0 = 70. The third line is all zeros and still has to get a row in the
// panel.
const char* kArmy =
    R"({"heroView":{"name":"Hilda","level":4,"url":"hero"},"armyUnits":[)"
    R"({"id":1,"quantity":10,"startQuantity":50,"localizedName":"Spear"},)"
    R"({"id":2,"quantity":5,"startQuantity":20,"localizedName":"Bow"},)"
    R"({"id":3,"quantity":0,"startQuantity":0,"localizedName":"Horse"}]})";

// Builds a report of type 0 around two objects made by Side, which are pasted in as raw JSON. With
// result false both sides stay in the text, so a view that hides them must be following
// isResultAvailable and not a lack of data.
std::string Battle(bool result, const std::string& offence, const std::string& defence, bool stuff = true) {
    return std::string(R"({"reportType":0,"time":"today","localizedResultHeaderText":"Victory",)") +
           R"("localizedEventTypeText":"You attacked","localizedReportDescription":"Well fought",)" +
           R"("isResultAvailable":)" + (result ? "true" : "false") + R"(,"offenceObjectView":)" + offence +
           R"(,"defenceObjectView":)" + defence +
           (stuff ? R"(,"stuffDeltaAmount":{"stuffs":[{"stuffType":0,"subType":"WOOD","value":100}]})" : "") + "}";
}

// Builds a report of type 2 (scouting) or 3 (anti-scouting). The data is the same whatever the
// result, so the view has to choose from it: the units add up to 10 + 15 = 25, while partialArmy
// says "~100". The object's id is fixed at 42, the number the hand-off tests look for. The shield
// and province flags decide whether an attack is refused.
std::string Scouting(int type, int result, bool shield = false, bool sameProvince = true, const char* hero = nullptr) {
    return std::string(R"({"reportType":)") + std::to_string(type) +
           R"(,"isResultAvailable":true,"time":"now","localizedResultHeaderText":"Scouted",)" +
           R"("objectView":{"id":42,"type":1,"name":"Fort","isWorldShieldEnabled":)" + (shield ? "true" : "false") +
           R"(},"isObjectInSameProvince":)" + (sameProvince ? "true" : "false") +
           (hero ? std::string(R"(,"heroView":)") + hero : "") +
           R"(,"reportData":{"scoutingResult":)" + std::to_string(result) +
           R"(,"wallDurability":70,"ore":"5k","wood":"7k","partialArmy":"~100",)"
           R"("armyUnitsView":[{"quantity":10},{"quantity":15}]}})";
}

// Opens the mail window on the reports tab for a known player and writes hand-offs down as texts
// such as "attack 42", so tests can check where a button leads without the maps' screens.
class ReportViewsTest : public MailWindowFixture {
protected:
    // The words and the player's id are in place before the window opens and a report is built,
    // since captions depend on the first and the choice of side on the second.
    void SetUp() override {
        MailWindowFixture::SetUp();
        engine::Localization::Instance().LoadFromText(R"({"EN": {
            "RESOURCES_LOST": "Lost", "GENERAL_REWARDS": "Rewards", "GENERAL_LOOSES": "Losses",
            "POPUP_REPORTS_ARMY_INFO_UNAVAILABLE": "Unknown army", "POPUP_REPORTS_NO_DATA": "No data",
            "POPUP_REPORTS_APPROXIMATE_VALUE": "About", "GENERAL_TOTAL": "Total", "GENERAL_ARMY": "Army",
            "REPORTS_ATTACK_FAIL_SHIELD_ENABLED": "Shielded", "REPORTS_ATTACK_FAIL_NOT_IN_PROVINCE": "Too far"}})");
        hud = engine::SceneObject::Create("Hud")->AddComponent<AvatarGroupCanvasScript>();
        auto info = std::make_shared<UserUIView>();
        info->userId = PLAYER;
        hud->OnUserInfo(info);
        ReportHandOffs::Install({[this](std::int64_t id) { handOffs.push_back("attack " + std::to_string(id)); },
                                 [this](std::int64_t id) { handOffs.push_back("scout " + std::to_string(id)); },
                                 [this](std::int64_t id) { handOffs.push_back("actions " + std::to_string(id)); }});
        window = Open(MAIL_AND_REPORTS_TAB_ID::REPORT);
        // Takes away what opening the window requested, so that a test which later compares the
        // sent messages sees only its own.
        TakeRequests();
    }
    void TearDown() override {
        hud->OnUserInfo(std::make_shared<UserUIView>());  // the player's id is process-wide
        // The installed callbacks captured this fixture, and each test gets a new one. Left in
        // place, they would point to a destroyed object in the next test.
        ReportHandOffs::Install({});
        MailWindowFixture::TearDown();
    }
    // Feeds the text in as a server reply, then walks the children from the newest back and takes
    // the first one still alive. The search ends there: the result is whatever GetComponent finds
    // on that child, without trying older ones. With no live child it is null, so callers assert
    // on the result before using it.
    template <class T>
    T* ShowReport(const std::string& text) {
        Receive(REPORT_COMMAND::GET_SINGLE_REPORT, text);
        const auto& children = window->singleReportTr->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if ((*it)->IsAlive()) {
                return (*it)->GetComponent<T>();
            }
        }
        return nullptr;
    }
    static std::string TextOf(const engine::Ref<AbstractText>& text) { return text ? text->Text() : "<none>"; }
    // Uses activeInHierarchy, so an object under a hidden parent counts as hidden even if it is
    // active itself. A null object also counts as hidden.
    static bool Shown(const engine::SceneObject* object) { return object != nullptr && object->activeInHierarchy(); }
    template <class C>
    static bool Shown(const engine::Ref<C>& c) {
        return c && c->gameObject()->activeInHierarchy();
    }

    AvatarGroupCanvasScript* hud = nullptr;
    MailAndReportsScript* window = nullptr;
    std::vector<std::string> handOffs;
};

// The caption depends on whether the player's side lost, not on which side attacked. In the first
// case the offence wins and the player is the defender, so it reads "Lost"; in the second the same
// outcome with the player attacking gives "Rewards".
TEST_F(ReportViewsTest, BattleReportShowsBothSidesAndCaptionsTheResourcesByWhoLost) {
    struct Case {
        const char* name;
        bool offenceWins;
        std::int64_t offenceUser;
        std::int64_t defenceUser;
        const char* caption;
    };
    const Case cases[] = {
        {"the player defended and lost", true, 3, PLAYER, "Lost"},
        {"the player attacked and won", true, PLAYER, 3, "Rewards"},
        {"the player attacked and lost", false, PLAYER, 3, "Lost"},
    };
    for (const auto& c : cases) {
        // Only the offence gets an army and it goes to the left panel, so in all three cases the
        // left side has the army button and the right side has the notice instead. Exactly one
        // side is marked as winner, because the defence gets the opposite flag.
        auto* report = ShowReport<AttackReportItemScript>(
            Battle(true, Side(1, "Mine", 11, c.offenceWins, c.offenceUser, kArmy),
                   Side(1, "Theirs", 12, !c.offenceWins, c.defenceUser, nullptr)));
        ASSERT_NE(report, nullptr) << c.name << LogText();
        EXPECT_EQ(TextOf(report->stuffText), c.caption) << c.name;
        EXPECT_EQ(TextOf(report->mainHeaderText), "Victory");
        EXPECT_EQ(TextOf(report->leftScript->loosesAmountText), "5/70");
        EXPECT_TRUE(Shown(report->leftScript->button));
        EXPECT_EQ(TextOf(report->rightScript->bottomLoosesDescriptionText), "Unknown army") << c.name;
        EXPECT_FALSE(Shown(report->rightScript->button));
        EXPECT_EQ(Shown(report->leftScript->winnerFrameGO.Get()), c.offenceWins);
        EXPECT_EQ(report->stuffInfoContainer->children().size(), 1u);
    }
    // Three reports were shown one after another by now, so a single child means that each new one
    // replaced the one before.
    EXPECT_EQ(window->singleReportTr->children().size(), 1u) << "one detail at a time";
}

// Both sides are present in the text and one even has an army, yet nothing of them may show. The
// header and the description do not depend on the result and stay.
TEST_F(ReportViewsTest, ReportWithoutResultShowsOnlyItsTexts) {
    auto* report = ShowReport<AttackReportItemScript>(
        Battle(false, Side(1, "A", 1, true, 3, kArmy), Side(1, "B", 2, false, 4, nullptr)));
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(TextOf(report->mainHeaderText), "Victory");
    EXPECT_EQ(TextOf(report->reportDescriptionText), "Well fought");
    EXPECT_EQ(engine::ui::RectTransform::Of(report->reportDescriptionText->gameObject())->anchoredPosition().y, 325);
    EXPECT_FALSE(Shown(report->leftScript));
    EXPECT_FALSE(Shown(report->rightScript));
    EXPECT_FALSE(Shown(report->vsGO.Get()));
    EXPECT_FALSE(Shown(report->infoClickableHeaderText));
}

TEST_F(ReportViewsTest, BattleArmyPanelAlternatesColoursAndSumsItsLines) {
    auto* report = ShowReport<AttackReportItemScript>(
        Battle(true, Side(1, "Mine", 11, true, PLAYER, kArmy), Side(2, "Farm", 12, false, -1, nullptr)));
    ASSERT_NE(report, nullptr);
    report->leftScript->button->InvokeAction();
    auto* panel = window->attackArmyScript.Get();
    ASSERT_TRUE(Shown(panel->gameObject()));
    EXPECT_EQ(TextOf(panel->headerText), "Mine");
    // The totals are summed from the army's lines: 10 + 5 + 0 = 15, 50 + 20 + 0 = 70, and the last
    // one is the difference, 70 - 15 = 55.
    EXPECT_EQ(TextOf(panel->fullAmountText), "15");
    EXPECT_EQ(TextOf(panel->fullStartAmountText), "70");
    EXPECT_EQ(TextOf(panel->fullLeftAmountText), "55");
    EXPECT_TRUE(Shown(panel->heroGroupGO.Get()));
    EXPECT_EQ(TextOf(panel->heroNameText), "Hilda");
    ASSERT_EQ(panel->cache.size(), 3u);
    // Colours go by row position and start with the bright one: rows 0 and 2 are bright, row 1 is
    // dark.
    const engine::Color expected[] = {panel->brightColor, panel->darkColor, panel->brightColor};
    for (size_t i = 0; i < 3; ++i) {
        auto* row = panel->cache[i]->GetComponent<AttackReportArmyItemScript>();
        EXPECT_EQ(row->mainImg->color(), expected[i]) << i;
    }
    // The same rule as for the total, on one line: start quantity minus quantity, 50 - 10 = 40.
    EXPECT_EQ(TextOf(panel->cache[0]->GetComponent<AttackReportArmyItemScript>()->leftText), "40");
    // The container holds the footer besides the rows, while the cache holds rows only. Rows added
    // after the footer would push the totals out of the last place, so the footer has to be moved
    // behind them.
    auto& content = panel->container->children();
    EXPECT_EQ(content.back()->name(), "Footer") << "the footer goes after the rows";

    // back hides the panel and its rows go; a second back closes the window
    window->OnBackButton();
    Frame(0.016);
    // The panel is hidden and not destroyed, so its pointer can still be read after going back.
    // The rows are dropped, so the next army starts from an empty cache.
    EXPECT_FALSE(Shown(panel->gameObject()));
    EXPECT_TRUE(panel->cache.empty());
    EXPECT_EQ(OnShow<MailAndReportsScript>(), window);
}

// The left side belongs to the player, so it offers no button. The right side belongs to user 3,
// and its two ways out carry different ids: the button hands over the object, 12, while the event
// line requests the profile of the user, 3.
TEST_F(ReportViewsTest, ObjectInfoButtonAsksForTheOwnerOrTheObjectAndIsHiddenForThePlayer) {
    auto* report = ShowReport<AttackReportItemScript>(
        Battle(true, Side(1, "Mine", 11, true, PLAYER, kArmy), Side(2, "Farm", 12, false, 3, nullptr)));
    ASSERT_NE(report, nullptr);
    EXPECT_FALSE(Shown(report->leftScript->objectInfoBtn)) << "the player's own castle";
    ASSERT_TRUE(Shown(report->rightScript->objectInfoBtn));
    report->rightScript->objectInfoBtn->InvokeAction();
    EXPECT_EQ(handOffs, std::vector<std::string>{"actions 12"});
    // the event line asks for the other player's profile
    report->infoClickableHeaderText->gameObject()->GetComponent<SingleActionButton>()->InvokeAction();
    EXPECT_EQ(TakeSent(), (std::vector<Sent>{{1, 1022, "3"}}));
}

TEST_F(ReportViewsTest, ScoutingResultsFillTheDataTexts) {
    struct Case {
        const char* name;
        int result;
        std::vector<std::string> texts;
        bool armyButton;
    };
    const Case cases[] = {
        {"fail", 0, {"No data", "???", "???", "???", "???"}, false},
        {"full", 1, {"About", "70", "25", "7k", "5k"}, true},
        {"partial", 2, {"About", "70", "~100", "7k", "5k"}, false},
    };
    for (const auto& c : cases) {
        auto* report = ShowReport<ScoutReportItemScript>(Scouting(2, c.result));
        ASSERT_NE(report, nullptr) << c.name << LogText();
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(TextOf(report->dataGroupTextComponents[i]), c.texts[i]) << c.name << " text " << i;
        }
        // The attack button does not depend on the outcome: it shows even after a failed scouting.
        EXPECT_TRUE(Shown(report->attackButton)) << c.name;
        EXPECT_FALSE(Shown(report->scoutButton)) << c.name;
        EXPECT_EQ(Shown(report->alterArmyBtn), c.armyButton) << c.name;
        EXPECT_EQ(TextOf(report->heroGroupLevelText), "???") << "no hero";
    }
}

TEST_F(ReportViewsTest, AntiScoutingShowsOnlyTheScoutButtonAndUnknownHeroTextsAreMarked) {
    auto* report = ShowReport<ScoutReportItemScript>(Scouting(3, 1, false, true, R"({"level":-1,"name":""})"));
    ASSERT_NE(report, nullptr);
    EXPECT_FALSE(Shown(report->heroGroupSpriteComponent->gameObject()->parent()));
    EXPECT_EQ(TextOf(report->heroGroupLevelText), "???");
    EXPECT_EQ(TextOf(report->heroGroupNameText), "???");
    for (auto& group : report->infoGroupGOs) {
        EXPECT_FALSE(Shown(group.Get()));
    }
    EXPECT_FALSE(Shown(report->attackButton));
    ASSERT_TRUE(Shown(report->scoutButton));
    report->scoutButton->InvokeAction();
    EXPECT_EQ(handOffs, std::vector<std::string>{"scout 42"});
}

// Goes through the conditions one by one: shield on, then shield off but another province, then
// both in order. Only the last may reach the hand-off.
TEST_F(ReportViewsTest, RefusedAttackShowsOneNoticeAtATimeAndAnAllowedOneOpensTheAttack) {
    auto* report = ShowReport<ScoutReportItemScript>(Scouting(2, 1, true));
    ASSERT_NE(report, nullptr);
    report->attackButton->InvokeAction();
    // The notice is played by frames, so some time has to pass before its alpha can be above zero.
    Frame(0.25);
    EXPECT_EQ(TextOf(report->attackFailText), "Shielded");
    EXPECT_GT(report->attackFailText->color().a, 0.0F);
    // A notice asked for while another is running is dropped, not queued or swapped in: the text
    // is still the first one a frame later.
    report->ShowInfo("other");
    Frame(0.016);
    EXPECT_EQ(TextOf(report->attackFailText), "Shielded") << "a second notice waits for none";
    // The limit of 40 steps of 0.1 gives the notice about four seconds. If it failed to end, the
    // loop would still stop and the check below would report it instead of the test hanging.
    for (int i = 0; i < 40 && report->noticeRunning(); ++i) {
        Frame(0.1);
    }
    EXPECT_FALSE(report->noticeRunning());
    EXPECT_EQ(report->attackFailText->color().a, 0.0F);
    EXPECT_TRUE(handOffs.empty());

    // Each report shown replaces the detail, so the pointer is fetched anew every time and the
    // earlier one must not be used again.
    report = ShowReport<ScoutReportItemScript>(Scouting(2, 1, false, false));
    report->attackButton->InvokeAction();
    Frame(0.25);
    EXPECT_EQ(TextOf(report->attackFailText), "Too far");
    report = ShowReport<ScoutReportItemScript>(Scouting(2, 1, false, true));
    report->attackButton->InvokeAction();
    EXPECT_EQ(handOffs, std::vector<std::string>{"attack 42"});

    // the full army opens the scouting panel with the object's name
    report->alterArmyBtn->InvokeAction();
    ASSERT_TRUE(Shown(window->scoutArmyScript->gameObject()));
    // Both texts join a word from SetUp with report data: "Army" with the object's name "Fort",
    // and "Total" with the units' sum, 10 + 15 = 25.
    EXPECT_EQ(TextOf(window->scoutArmyScript->headerText), "Army Fort");
    EXPECT_EQ(TextOf(window->scoutArmyScript->fullAmountText), "Total: 25");
}

// Covers unknown kinds, a cut text, a field of the wrong shape and an empty text. A new report may
// take the place of the old one only after it has been decoded, otherwise a bad reply would leave
// the window empty.
TEST_F(ReportViewsTest, UnknownOrBrokenReportsLeaveTheShownOneAlone) {
    auto* shown = ShowReport<ScoutReportItemScript>(Scouting(2, 1));
    ASSERT_NE(shown, nullptr);
    for (const char* text : {R"({"reportType":-1})", R"({"reportType":7})", "{", R"({"reportType":2,"reportData":5})", ""}) {
        Receive(REPORT_COMMAND::GET_SINGLE_REPORT, text);
        EXPECT_EQ(window->singleReportTr->children().size(), 1u) << text;
        // The remembered record is checked along with the visible child. If it were overwritten
        // first, the window would show one report while holding another, or none.
        EXPECT_EQ(window->currentReportView->reportType, REPORT_TYPE::SCOUTING) << text;
    }
}

}  // namespace
}  // namespace MailWindowTest
