// Every USER command against the family's protocol table, with the client's registrations installed: the
// commands the server sends find their registration and publish their decoded payload (popups only to
// the popup queue); the client's own and unused commands stay unregistered.
#include "BufferTestSupport.hpp"

#include "base/base/BaseAnimInfoView.hpp"
#include "core/bus/Messenger.hpp"
#include "core/records/EventsView.hpp"
#include "core/records/FriendsView.hpp"
#include "core/records/RenameView.hpp"
#include "core/records/StuffKitView.hpp"
#include "core/records/UserUIView.hpp"
#include "core/startup/SceneView.hpp"
#include "core/state/UserBuffer.hpp"
#include "framework/notifications/UINotificationView.hpp"
#include "framework/popups/PopupEvent.hpp"
#include "framework/popups/records/AccountLevelUpPopupView.hpp"
#include "framework/popups/records/BindSocialOfferView.hpp"
#include "framework/popups/records/RankPopupView.hpp"
#include "framework/popups/records/RateAppPopupView.hpp"
#include "framework/popups/records/SettingsView.hpp"
#include "framework/popups/records/UserProfileView.hpp"
#include "framework/popups/records/VipInfoPopupView.hpp"

#include <boost/describe/enum_to_string.hpp>
#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace BufferTests {
namespace {

// Installs a listener for what the command publishes and returns what it saw as text ("" = nothing).
using Probe = std::function<std::function<std::string()>(engine::SceneObject* owner, USER_COMMAND command)>;

// One row of the table. A row with a probe is checked in full: the payload is executed and the
// probe's text must equal seen. A row with an empty probe only states that the command has no
// registration, so its payload and seen stay unused.
struct UserCase {
    // Also identifies the row: the coverage test counts rows by it and the suite names its cases
    // after it.
    USER_COMMAND command;
    // Empty probe: the client sends this command (or nobody does); the server's would find no listener.
    Probe probe;
    // The text handed to ExecuteCommand: JSON for records, a bare value such as 1 or true for
    // simple types, empty for commands without data. It points at a string literal, so copies of
    // the row can share it.
    const char* payload = "";
    // A probe reads "" until its listener runs, so each row that has a probe expects non-empty
    // text here; otherwise a message that never arrived would pass.
    const char* seen = "";
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it a
// failing case would show the raw bytes of the row rather than the command's name.
void PrintTo(const UserCase& c, std::ostream* os) {
    *os << boost::describe::enum_to_string(c.command, "unnamed");
}

// T must be exactly the type the command broadcasts, because the bus compares signatures: a
// listener for another type makes the broadcast fail instead of converting the value.
template <class T>
Probe Published(std::function<std::string(const T&)> describe) {
    return [describe](engine::SceneObject* owner, USER_COMMAND command) {
        // The listener and the returned reader both outlive this call, so they share ownership of
        // the text; capturing a local by reference would leave them dangling.
        auto seen = std::make_shared<std::string>();
        // Bound to the owner, so the listener goes away when the owner is destroyed and the probe
        // needs no removal code of its own.
        Messenger<T>::AddListener(
            command, [seen, describe](const T& value) { *seen = describe(value); }, owner);
        // Reads the text at the time of the call, so it has to be called after the command has
        // run.
        return [seen] { return *seen; };
    };
}

// Records travel as shared pointers, and a null one is a valid message. It is reported as "none",
// which keeps it apart from "", where nothing was published at all. The GET_VIP_GIFT row relies on
// this with the payload null.
template <class T>
Probe Record(std::function<std::string(const T&)> describe) {
    return Published<std::shared_ptr<T>>(
        [describe](const std::shared_ptr<T>& v) { return v ? describe(*v) : std::string("none"); });
}

// For commands that publish no arguments. There is nothing to describe, so a fixed word marks that
// the listener ran.
Probe Plain() {
    return [](engine::SceneObject* owner, USER_COMMAND command) {
        auto seen = std::make_shared<std::string>();
        Messenger<>::AddListener(
            command, [seen] { *seen = "plain"; }, owner);
        return [seen] { return *seen; };
    };
}

// The popup reaches the queue as the base record, of its own record type, with its preset template.
template <class T>
Probe Popup(std::function<std::string(const T&)> describe) {
    // The command parameter is left unnamed because a popup is not published under its own
    // command: the listener sits on the popup queue's event, and a popup sent elsewhere leaves the
    // text empty.
    return [describe](engine::SceneObject* owner, USER_COMMAND) {
        auto seen = std::make_shared<std::string>();
        // The signature has to be the base PopupView pointer, as that is what the queue's event
        // carries. Listening for a pointer to T would be another signature, even though T derives
        // from PopupView.
        Messenger<std::shared_ptr<PopupView>>::AddListener(
            POPUP_EVENT::ADD_POPUP_TO_QUEUE,
            [seen, describe](const std::shared_ptr<PopupView>& view) {
                // The cast checks the dynamic type and gives null for any other record, which then
                // reads "another record". A match yields the template, a space and the
                // description, as in "ab%localbundle%popup%1#Settings 40".
                const auto typed = std::dynamic_pointer_cast<T>(view);
                *seen = typed ? typed->prefabUrl + " " + describe(*typed) : std::string("another record");
            },
            owner);
        return [seen] { return *seen; };
    };
}

using std::to_string;

// Built once on first use and then shared by the coverage test and the parameterised suite. A new
// USER_COMMAND needs exactly one row here: with {} if the client registers nothing for it,
// otherwise with a probe, a payload and the expected text.
const std::vector<UserCase>& Table() {
    static const std::vector<UserCase> table{
        {USER_COMMAND::LOGIN_SUCCESS, Plain(), "", "plain"},
        {USER_COMMAND::LOCALIZATION_DATA, Published<int>([](int v) { return to_string(v); }), "1", "1"},
        {USER_COMMAND::BIND_USER, Plain(), "", "plain"},
        {USER_COMMAND::UNBIND_USER, {}},
        {USER_COMMAND::ONE_SIGNAL_INFO, {}},
        {USER_COMMAND::GET_POPUP_INSTANCES,
         Record<std::vector<PopupView>>([](const auto& v) { return to_string(v.size()); }),
         R"([{"type":0,"priority":1},{"type":31}])", "2"},
        {USER_COMMAND::ASSET_BUNDLES,
         Record<std::vector<std::string>>([](const auto& v) { return v.empty() ? "" : v.front(); }),
         R"(["ab%http://h/%base%3"])", "ab%http://h/%base%3"},
        {USER_COMMAND::SCENES, Record<SceneView>([](const SceneView& v) { return v.defaultScene; }),
         R"({"defaultScene":"Base","scenes":[]})", "Base"},
        {USER_COMMAND::BUNDLE_LOADED, Plain(), "", "plain"},
        {USER_COMMAND::USER_INFO, Record<UserUIView>([](const UserUIView& v) {
             // The user id is 2^53 + 1, the first whole number a double cannot hold, so decoding
             // it through a double would end in 992 instead of 993. maxProgress is a
             // floating-point field, and to_string prints it with six decimals: 40 becomes
             // 40.000000.
             return to_string(v.userId) + " " + v.userName + " " + to_string(v.accountLevel) + " " +
                    to_string(v.maxProgress) + " " + v.rankUIView.rankPlaceText + " " +
                    to_string(v.rankUIView.timeLeft);
         }),
         R"({"userId":9007199254740993,"userName":"Ann","accountLevel":7,"vipText":"VIP 2",
             "currentProgress":10.5,"maxProgress":40,
             "rankUIView":{"enableButton":true,"rankPlaceText":"#3","timeLeft":86400000}})",
         "9007199254740993 Ann 7 40.000000 #3 86400000"},
        {USER_COMMAND::GET_RANK_VIEW, Popup<Rank::RankPopupView>([](const Rank::RankPopupView& v) {
             // at() throws on a list that came out too short, so a decoding gap fails the case
             // instead of reading past the end. Taking the second rankList entry, B@2, also checks
             // the order of the list. The last number is the place from seasonResult, 4, or "no
             // result" when that part is missing.
             return to_string(v.bonuses.size()) + " " + v.bonuses.at(0).bonus.at(0).value + " " +
                    v.rankList.at(1).userName + "@" + to_string(v.rankList.at(1).place) + " " +
                    (v.seasonResult ? to_string(v.seasonResult->place) : "no result");
         }),
         R"({"bonuses":[{"rankName":"Gold","bonus":[{"key":"ore","value":"+5%"}]}],
             "userRank":{"rankName":"Gold"},
             "rankList":[{"userId":1,"userName":"A","place":1},{"userId":2,"userName":"B","place":2}],
             "seasonTimeLeft":1000,"seasonResult":{"rankName":"Gold","place":4}})",
         "ab%localbundle%popup%1#Ranking 1 +5% B@2 4"},
        {USER_COMMAND::END_RANK_SEASON, {}},
        {USER_COMMAND::GET_REPORTS, {}},
        {USER_COMMAND::MARK_REPORT_AS_READ, {}},
        {USER_COMMAND::GET_USER_STUFF,
         Record<StuffKitView>([](const StuffKitView& v) { return to_string(v.stuffs.size()); }),
         R"({"stuffs":[{"max":5}]})", "1"},
        {USER_COMMAND::GET_VIP_INFO, Popup<VIP::VipInfoPopupView>([](const VIP::VipInfoPopupView& v) {
             // The text ends in "-1 2 2": giftTimer keeps its negative value, the first 2 is
             // currentActiveIcon, and the second is the string at index 1 of the first info view's
             // values.
             return to_string(v.currentVipLevel) + " " + to_string(v.currentVipLevelProgress.max) + " " +
                    to_string(v.giftTimer) + " " + to_string(v.vipInfo.currentActiveIcon) + " " +
                    v.vipInfo.infoViews.at(0).values.at(1);
         }),
         R"({"currentVipLevel":3,"currentVipLevelProgress":{"value":150,"max":200},"giftTimer":-1,
             "vipInfo":{"vipLevelIconUrls":["a","b"],"currentActiveIcon":2,
                        "infoViews":[{"description":"Builders","values":["1","2"]}]}})",
         "ab%localbundle%popup%1#VipPopup 3 200 -1 2 2"},
        {USER_COMMAND::GET_FREE_VIP_POINTS, {}},
        {USER_COMMAND::GET_VIP_GIFT,
         Record<StuffKitView>([](const StuffKitView& v) { return to_string(v.stuffs.size()); }), "null",
         "none"},
        {USER_COMMAND::GET_LEVELUP_REWARD_INFO,
         Popup<Account::AccountLevelUpPopupView>([](const Account::AccountLevelUpPopupView& v) {
             // In the expected "Level 5 2" the 5 belongs to the description and the 2 is the
             // number of rewards.
             return v.levelUpDescription + " " + to_string(v.rewards.stuffs.size());
         }),
         R"({"levelUpDescription":"Level 5","rewards":{"stuffs":[{"url":"a"},{"url":"b"}]}})",
         "ab%localbundle%popup%1#AccountLevelUp Level 5 2"},
        {USER_COMMAND::TAKE_LEVELUP_REWARD, {}},
        {USER_COMMAND::RATE_APP_POPUP,
         Popup<RateApp::RateAppPopupView>([](const RateApp::RateAppPopupView& v) {
             // References into the record are fine here, as the text is built before the listener
             // returns.
             const auto& q = v.questions.at(0);
             // The second button is read so that both its text and its id must come from the same
             // entry: "Yes=1", where the first would give "No=0".
             return q.question + " " + to_string(q.questionId) + " " + q.buttons.at(1).buttonText + "=" +
                    to_string(q.buttons.at(1).buttonId) + " " + v.rateUrl;
         }),
         R"({"questions":[{"question":"Like it?","questionId":12,
             "buttons":[{"buttonText":"No","buttonId":0},{"buttonText":"Yes","buttonId":1}]}],
             "reward":{"value":50},"rateUrl":"https://store.example/app"})",
         "ab%localbundle%popup%1#RateApp Like it? 12 Yes=1 https://store.example/app"},
        {USER_COMMAND::RATE_APP_ANSWER, {}},
        {USER_COMMAND::GET_USER_PROFILE,
         Popup<Profile::UserProfileView>([](const Profile::UserProfileView& v) {
             // The JSON key is "friend", but that is a C++ keyword, so the field is friend_. The
             // row sets friend to true and myAccount to false, so a mix-up of the two flags would
             // change the text.
             return v.userView.userName + " " + v.rankView.rankName + " " + to_string(v.accountLevel) + " " +
                    (v.friend_ ? "friend" : "stranger") + " " + to_string(static_cast<int>(v.bindType)) +
                    (v.myAccount ? " mine" : " theirs");
         }),
         R"({"userView":{"userId":42,"userName":"Bob"},"rankView":{"rankName":"Iron"},"accountLevel":9,
             "friend":true,"bindType":1,"myAccount":false})",
         "ab%localbundle%popup%1#Profile Bob Iron 9 friend 1 theirs"},
        {USER_COMMAND::GET_FRIENDS, Record<Profile::FriendsView>([](const Profile::FriendsView& v) {
             // Reads the first friend, so the payload must hold at least one; at() would throw on
             // an empty list.
             return to_string(v.friends.size()) + " " + v.friends.at(0).userView.userName +
                    (v.friends.at(0).friend_ ? " friend" : " stranger");
         }),
         R"({"friends":[{"userView":{"userId":5,"userName":"Eve"},"friend":true,"search":false}],"error":""})",
         "1 Eve friend"},
        {USER_COMMAND::DELETE_FRIEND, Published<bool>([](bool v) { return v ? "true" : "false"; }), "true",
         "true"},
        {USER_COMMAND::SEARCH_USER, Record<Profile::FriendsView>([](const Profile::FriendsView& v) {
             // A search without a match still publishes a record, with an empty list and the
             // reason in error, so only the size is read here and no element.
             return to_string(v.friends.size()) + " " + v.error;
         }),
         R"({"friends":[],"error":"Nobody found"})", "0 Nobody found"},
        {USER_COMMAND::ADD_FRIEND, Published<bool>([](bool v) { return v ? "true" : "false"; }), "false",
         "false"},
        {USER_COMMAND::GET_RENAME_VIEW, Record<Profile::RenameView>([](const Profile::RenameView& v) {
             // cost is tested before it is read: the payload has no cost key, and that must arrive
             // as "free" rather than as a cost of 0.
             return v.cost ? "costs " + to_string(v.cost->value) : std::string("free");
         }),
         R"({"error":""})", "free"},
        {USER_COMMAND::CHANGE_NICK, Record<Profile::RenameView>([](const Profile::RenameView& v) {
             // The counterpart of the row above: with cost present, its value and the error text
             // must both survive, giving "costs 300 Nick taken".
             return (v.cost ? "costs " + to_string(v.cost->value) : std::string("free")) + " " + v.error;
         }),
         R"({"cost":{"value":300},"error":"Nick taken"})", "costs 300 Nick taken"},
        {USER_COMMAND::FIRST_LOBBY_LOAD, {}},
        {USER_COMMAND::SETTINGS, Popup<Settings::SettingsView>([](const Settings::SettingsView& v) {
             // The payload is an empty object, so the type 40 and the template in the expected
             // text can only come from the record's own defaults.
             return to_string(static_cast<int>(v.type));
         }),
         "{}", "ab%localbundle%popup%1#Settings 40"},
        {USER_COMMAND::NOTIFICATIONS_INFO, Record<UINotificationView>([](const UINotificationView& v) {
             // A missing list reads "absent", which differs from a list that is present but empty,
             // "0".
             return v.notifications ? to_string(v.notifications->size()) : std::string("absent");
         }),
         R"({"notifications":[{"key":1,"value":3}]})", "1"},
        {USER_COMMAND::BASE_ANIMATIONS_INFO,
         Record<BaseAnimInfoView>([](const BaseAnimInfoView& v) { return to_string(v.info.size()); }),
         R"({"info":[{"key":0,"value":"x"}]})", "1"},
        {USER_COMMAND::STAT_ACTION, {}},
        {USER_COMMAND::STAT_ACTION_WITH_PARAMS, {}},
        {USER_COMMAND::GET_USER_EVENTS, Record<UI::EventsView>([](const UI::EventsView& v) {
             // The first event carries nothing but a negative type id and the second sets all its
             // fields. Together they check that -1 survives decoding and that an event with
             // missing keys does not spoil the next one.
             const auto& e = v.events.value().at(1);
             return to_string(static_cast<int>(v.events.value().at(0).eventTypeId)) + " " +
                    to_string(static_cast<int>(e.eventTypeId)) + " " + to_string(e.timer) +
                    (e.canOpen ? " open" : " closed") + (e.animateButton ? " animated" : " still");
         }),
         R"({"events":[{"eventTypeId":-1},
                       {"eventTypeId":3,"timer":60000,"canOpen":true,"animateButton":true}]})",
         "-1 3 60000 open animated"},
        {USER_COMMAND::BIND_OFFER, Popup<BindSocialOfferView>([](const BindSocialOfferView& v) {
             // The value prints as "100" without decimals because it is an integer field. A
             // payload without the bonus would read "no bonus".
             return v.bonusAmount ? v.bonusAmount->url + " " + to_string(v.bonusAmount->value)
                                  : std::string("no bonus");
         }),
         R"({"bonusAmount":{"url":"ab%x%gold","value":100}})",
         "ab%localbundle%popup%1#BindSocialOffer ab%x%gold 100"},
        {USER_COMMAND::CHANGED_ACCOUNT, Plain(), "", "plain"},
    };
    return table;
}

// Keeps the table complete: a command added to the enumeration fails here, by name, until it gets
// a row.
TEST(UserCommandTable, CoversEveryCommandOfTheFamily) {
    std::map<USER_COMMAND, int> rows;
    for (const UserCase& c : Table()) {
        // The first access to a key creates it with 0, so counting needs no separate insert.
        ++rows[c.command];
    }
    // Walks the enumerators known to Boost.Describe. A command without a row is created by the
    // lookup as 0 and one listed twice counts 2, so both differ from 1.
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<USER_COMMAND>>(
        [&](auto d) { EXPECT_EQ(rows[d.value], 1) << d.name; });
}

class UserCommandTest : public BufferTest, public testing::WithParamInterface<UserCase> {
protected:
    // Registrations are cleared on the class, not on one buffer, so a case must not leave them to
    // the next. This is done before the base fixture takes its own state down.
    void TearDown() override {
        UserBuffer::ClearRegistrations();
        BufferTest::TearDown();
    }
};

TEST_P(UserCommandTest, ServerCommandFindsItsRegistration) {
    const UserCase& c = GetParam();
    UserBuffer buffer;
    // The buffer is addressed by the command's number rather than by the enumerator.
    const auto id = static_cast<std::int32_t>(c.command);
    // Checks both directions: a probe without a registration fails, and so does a registration for
    // a row marked {}. It is an ASSERT because the rest of the test depends on the answer.
    ASSERT_EQ(buffer.HasCommand(id), static_cast<bool>(c.probe));
    if (!c.probe) {
        // Executing an unregistered command must throw and not pass silently.
        EXPECT_THROW(buffer.ExecuteCommand(id, ""), MessengerInternal::BroadcastException);
        return;
    }
    // The probe has to be listening before the command runs, since a message is not kept for later
    // listeners. The text is read straight after ExecuteCommand, so publishing must finish within
    // that call.
    const auto seen = c.probe(owner, c.command);
    buffer.ExecuteCommand(id, c.payload);
    EXPECT_EQ(seen(), c.seen);
    EXPECT_FALSE(log.Contains(engine::LogLevel::ERROR, "no listener found"));
}

// Test names must be unique and consist of letters, digits and underscores. Enumerator names
// satisfy this as long as the table has one row per command.
INSTANTIATE_TEST_SUITE_P(UserFamily, UserCommandTest, testing::ValuesIn(Table()), [](const auto& info) {
    return std::string(boost::describe::enum_to_string(info.param.command, "unnamed"));
});

}  // namespace
}  // namespace BufferTests
