// The level-up, rate-the-app and settings windows on their real templates: opening and collecting the box,
// the questions and the store page address, and the stored switches.
#include "core/state/DataScript.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/KeyValueStore.hpp"
#include "engine/platform/PersistentData.hpp"
#include "progression/account/AccountLevelUpPopupScript.hpp"
#include "progression/account/AccountLevelUpRewardItemScript.hpp"
#include "progression/account/RateAppPopupScript.hpp"
#include "progression/account/SettingsPopupScript.hpp"
#include "tests/progression/ProgressionFixture.hpp"

#include <boost/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace AccountTests {
namespace {

using ProgressionTest::Sent;

// Builds the level-up record. The first reward has type 5 and the others type 1, with values
// rising by 10: LevelUp(4) gives 10, 20, 30 and 40.
std::string LevelUp(int rewards) {
    boost::json::array stuffs;
    for (int i = 0; i < rewards; ++i) {
        // A braced list made up of string-and-value pairs becomes a JSON object, so each push adds
        // one object to the array.
        stuffs.push_back({{"stuffType", i == 0 ? 5 : 1}, {"value", 10 * (i + 1)}, {"url", "r"}});
    }
    return boost::json::serialize(boost::json::object{{"type", 28}, {"levelUpDescription", "Level 13"}, {"rewards", {{"stuffs", stuffs}}}});
}

// Builds the rating record, one question for each entry of buttonsPerQuestion, the entry being its
// number of answers. Rate({2, 3}, url) gives Q0 with answers 10 and 11, and Q1 with 10, 11 and 12;
// the answer ids start again at 10 in each question.
std::string Rate(const std::vector<int>& buttonsPerQuestion, const std::string& url) {
    boost::json::array questions;
    for (size_t q = 0; q < buttonsPerQuestion.size(); ++q) {
        boost::json::array buttons;
        for (int b = 0; b < buttonsPerQuestion[q]; ++b) {
            buttons.push_back({{"buttonText", "A" + std::to_string(b)}, {"buttonId", 10 + b}, {"url", "i"}});
        }
        questions.push_back({{"question", "Q" + std::to_string(q)}, {"questionId", 100 + int(q)}, {"buttons", buttons}});
    }
    return boost::json::serialize(boost::json::object{
        {"type", 32}, {"questions", questions}, {"rateUrl", url}, {"reward", {{"value", 50}, {"url", "gold"}}}});
}

// Replaces the system's URL opener with one that only records the address, so a test can see what
// would have been opened and no browser starts.
class AccountPopupsTest : public ProgressionTest::ProgressionFixture {
protected:
    void SetUp() override {
        ProgressionFixture::SetUp();
        engine::Application::SetUrlOpener([this](const std::string& address) {
            opened.push_back(address);
            return true;
        });
    }
    void TearDown() override {
        // The opener captures this fixture, so it is removed before the fixture goes away.
        engine::Application::SetUrlOpener({});
        ProgressionFixture::TearDown();
    }
    // Feeds the command to the USER buffer, lets the popup queue settle and returns the window now
    // on show, or null when no window of that type is; callers check it before use.
    template <class Script>
    Script* Show(USER_COMMAND command, const std::string& view) {
        Receive(User(), static_cast<int>(command), view);
        return OnShow<Script>();
    }
    std::vector<std::string> opened;
};

TEST_F(AccountPopupsTest, LevelUpBoxOpensThenCollectsAndTheRewardIsClaimedWhenItGoes) {
    struct Case {
        int rewards;
        bool openedBox;
    };
    // Both sizes run in one test, so each round must close its window before the next opens. Four
    // rewards show the opened box object and five do not, though the window counts as opened in
    // both.
    for (const Case c : {Case{4, true}, Case{5, false}}) {
        auto* window = Show<Account::AccountLevelUpPopupScript>(USER_COMMAND::GET_LEVELUP_REWARD_INFO, LevelUp(c.rewards));
        ASSERT_NE(window, nullptr) << LogText();
        EXPECT_FALSE(window->closeBtn->interactable()) << "the box must be opened first";
        ASSERT_EQ(window->rewardsContainer->children().size(), size_t(c.rewards));
        // Child 0 is the type 5 reward, whose amount is hidden; child 1 is of type 1 with value
        // 20, the number in the expected text.
        auto* hero = window->rewardsContainer->children()[0]->GetComponent<Account::AccountLevelUpRewardItemScript>();
        auto* gold = window->rewardsContainer->children()[1]->GetComponent<Account::AccountLevelUpRewardItemScript>();
        EXPECT_FALSE(Shown(hero->textComponent)) << "a hero has no amount";
        EXPECT_EQ(TextOf(gold->textComponent), "<color=#4DED00FF>x</color> 20");
        window->OnBackButton();
        Settle();
        ASSERT_EQ(OnShow<Account::AccountLevelUpPopupScript>(), window) << "the back key does nothing";
        window->boxBtn->InvokeAction();
        EXPECT_TRUE(window->opened());
        EXPECT_EQ(Shown(window->openedBoxGO), c.openedBox) << c.rewards << " rewards";
        EXPECT_TRUE(window->closeBtn->interactable());
        // Drops what was sent up to now, so the count below covers only the collecting and
        // closing.
        TakeSent();
        window->greenBtn->InvokeAction();
        Settle();
        EXPECT_EQ(OnShow<Account::AccountLevelUpPopupScript>(), nullptr);
        const auto sent = Requests(1);
        // Counting equal entries, not comparing the whole list, lets other requests of the family
        // pass while still catching a claim that is missing or sent twice.
        EXPECT_EQ(std::count(sent.begin(), sent.end(), Sent{1, 1019, ""}), 1) << "the reward is claimed once";
    }
}

TEST_F(AccountPopupsTest, RateQuestionsCountUpSendTheirAnswersAndEndInTheReward) {
    auto* window = Show<RateApp::RateAppPopupScript>(USER_COMMAND::RATE_APP_POPUP, Rate({2, 2, 2}, "https://example.com/app"));
    ASSERT_NE(window, nullptr) << LogText();
    TakeSent();
    for (int q = 0; q < 3; ++q) {
        EXPECT_EQ(TextOf(window->progressBarText), std::to_string(q) + "/3");
        EXPECT_EQ(TextOf(window->questionText), "Q" + std::to_string(q));
        // q % 2 presses buttons 0, 1 and 0, whose ids are 10, 11 and 10.
        window->buttons[size_t(q % 2)]->InvokeAction();
    }
    // Each answer is sent as the question's position and the button's id, as in [1,11]; the
    // questionId, 101 for that one, is not part of it.
    EXPECT_EQ(Requests(1), (std::vector<Sent>{{1, 1021, "[0,10]"}, {1, 1021, "[1,11]"}, {1, 1021, "[2,10]"}}));
    // The third answer was the last, so the questions give way to the result with the reward and
    // the store button.
    EXPECT_FALSE(Shown(window->questionsGroup));
    EXPECT_TRUE(Shown(window->resultGroup));
    EXPECT_EQ(TextOf(window->rewardAmountText), "50");
    window->rateAppBtn->InvokeAction();
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/app"});
}

TEST_F(AccountPopupsTest, RateAddressOpensOnlyWhenItIsAWebAddress) {
    // None of these may reach the opener: other schemes, "http:/x" with a single slash, an empty
    // text, and an https address with a space in its host.
    for (const std::string url : {"market://details?id=x", "javascript:alert(1)", "file:///etc/passwd", "http:/x", "",
                                  "https://exa mple.com"}) {
        auto* window = Show<RateApp::RateAppPopupScript>(USER_COMMAND::RATE_APP_POPUP, Rate({2}, url));
        ASSERT_NE(window, nullptr);
        // With a single question, one answer is enough to get to the store button.
        window->buttons[0]->InvokeAction();
        window->rateAppBtn->InvokeAction();
        window->ClosePopup();
        Settle();
    }
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(opened.empty()) << opened.front();
}

TEST_F(AccountPopupsTest, RateQuestionWithoutTwoAnswersKeepsThePreviousOne) {
    // The second question has three answers where the window takes two. Answering Q0 therefore
    // logs the wrong count, and the text stays at Q0 instead of moving on to Q1.
    auto* window = Show<RateApp::RateAppPopupScript>(USER_COMMAND::RATE_APP_POPUP, Rate({2, 3}, "https://e.com"));
    ASSERT_NE(window, nullptr);
    window->buttons[0]->InvokeAction();
    EXPECT_TRUE(Logged("Wrong args count"));
    EXPECT_EQ(TextOf(window->questionText), "Q0");
    // Cleared so that the next check can be met only by the record without questions.
    log.Clear();
    Show<RateApp::RateAppPopupScript>(USER_COMMAND::RATE_APP_POPUP, Rate({}, "https://e.com"));
    EXPECT_TRUE(Logged("Wrong questions count"));
}

// Gives each test its own storage folder with sound and notifications switched on, so that
// switching them off is a visible change.
class SettingsTest : public AccountPopupsTest {
protected:
    void SetUp() override {
        AccountPopupsTest::SetUp();
        // The process id in the name keeps test processes running at the same time out of each
        // other's files.
        folder = std::filesystem::temp_directory_path() / ("settings-test-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        engine::PersistentData::SetDataPath(folder.string());
        // Reload follows the change of path, so the store reads from the new, empty folder and
        // does not keep values from an earlier test.
        engine::KeyValueStore::Reload();
        DataScript::SaveInt(DataScript::Keys::SOUND, 1);
        DataScript::SaveInt(DataScript::Keys::NOTIFICATIONS, 1);
        // The volume is global and the test below leaves it at 0, so it is set again for each
        // test.
        engine::Audio::SetMasterVolume(1);
    }
    void TearDown() override {
        AccountPopupsTest::TearDown();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
};

TEST_F(SettingsTest, SwitchesActAtOnceAndAreStoredWhenTheWindowGoesSoTheySurviveARestart) {
    auto* window = Show<Settings::SettingsPopupScript>(USER_COMMAND::SETTINGS, R"({"type":40})");
    ASSERT_NE(window, nullptr) << LogText();
    // Taken straight after opening, so the list holds the window's own statistic and nothing from
    // the switches.
    const auto sent = Requests(1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].command, static_cast<int>(USER_COMMAND::STAT_ACTION));
    EXPECT_EQ(sent[0].data, R"([52,""])") << "the window's statistic";
    // The press changes the volume at once but not the stored value, which stays 1 until the
    // window closes; the checks below keep the two apart.
    window->soundGroup->handleBtn->InvokeAction();
    window->notificationsGroup->handleBtn->InvokeAction();
    EXPECT_FLOAT_EQ(engine::Audio::masterVolume(), 0) << "the sound goes off at once";
    EXPECT_TRUE(Logged("SOUND: 0"));
    EXPECT_TRUE(Logged("NOTIFICATION: 0"));
    EXPECT_EQ(DataScript::GetInt(DataScript::Keys::SOUND), 1) << "stored only when the window goes";
    window->closeBtn->InvokeAction();
    Settle();
    EXPECT_EQ(DataScript::GetInt(DataScript::Keys::SOUND), 0);
    EXPECT_EQ(DataScript::GetInt(DataScript::Keys::NOTIFICATIONS), 0);
    // a restart reads the file again
    engine::KeyValueStore::Reload();
    // After the reload the value comes from the file, so a 0 here shows that closing wrote it to
    // disk and not just to memory.
    EXPECT_EQ(DataScript::GetInt(DataScript::Keys::SOUND), 0);
    // A second window has to take its switches from the store, since the record it is given says
    // nothing about them.
    auto* again = Show<Settings::SettingsPopupScript>(USER_COMMAND::SETTINGS, R"({"type":40})");
    ASSERT_NE(again, nullptr);
    Frame();
    EXPECT_FLOAT_EQ(again->soundGroup->value(), 0) << "the switch starts at the stored value";
    EXPECT_FLOAT_EQ(again->notificationsGroup->value(), 0);
}

}  // namespace
}  // namespace AccountTests
