/*
 * Ties the USER family's commands to the record types their payloads are read into, and packs the
 * family's requests. The two directions are separate: the constructor fills one buffer's table of
 * incoming commands, while the senders are static, need no buffer and keep no state. Registrations
 * for records from higher layers wait in one static map that the constructor reads, so they must
 * be set before the buffer is built. A request and its answer usually share a command, and nothing
 * here matches one to the other.
 */
#include "core/state/UserBuffer.hpp"

#include "core/records/EventsView.hpp"
#include "core/records/FriendsView.hpp"
#include "core/records/RenameView.hpp"
#include "core/records/StuffKitView.hpp"
#include "core/records/UserUIView.hpp"
#include "core/startup/SceneView.hpp"
#include "engine/log/Log.hpp"

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>

namespace {

// The commands whose records live above core (popups, badges, base animations); everything else the
// buffer registers itself.
constexpr USER_COMMAND kRegisteredElsewhere[] = {
    USER_COMMAND::GET_POPUP_INSTANCES,
    USER_COMMAND::GET_USER_PROFILE,
    USER_COMMAND::GET_VIP_INFO,
    USER_COMMAND::GET_LEVELUP_REWARD_INFO,
    USER_COMMAND::GET_RANK_VIEW,
    USER_COMMAND::RATE_APP_POPUP,
    USER_COMMAND::SETTINGS,
    USER_COMMAND::NOTIFICATIONS_INFO,
    USER_COMMAND::BASE_ANIMATIONS_INFO,
    USER_COMMAND::BIND_OFFER,
};

// The map is created on first use, so a registration made during static initialisation finds it
// ready.
std::map<USER_COMMAND, UserBuffer::Registration>& Registrations() {
    static std::map<USER_COMMAND, UserBuffer::Registration> registrations;
    return registrations;
}

}  // namespace

// The list of allowed commands guards the ones the constructor binds with its own record types. A
// second registration for a command replaces the first. An empty function is stored and gives
// true, but the constructor passes over it.
bool UserBuffer::SetRegistration(USER_COMMAND command, Registration registration) {
    if (std::find(std::begin(kRegisteredElsewhere), std::end(kRegisteredElsewhere), command) ==
        std::end(kRegisteredElsewhere)) {
        engine::Log::Error("UserBuffer registers " + EnumExtensions::GetEvent(command) + " itself");
        return false;
    }
    // Only buffers built after this see the change; one that already exists keeps the commands it
    // was built with.
    Registrations()[command] = std::move(registration);
    return true;
}

// Empties the waiting map only; commands already added to a living buffer stay there.
void UserBuffer::ClearRegistrations() {
    Registrations().clear();
}

UserBuffer::UserBuffer() : AbstractBuffer(FAMILY) {
    // Applies the stored registration at the point of the call, which keeps the family's order
    // whatever order the layers registered in. A command for a higher layer needs both an entry in
    // kRegisteredElsewhere and a call here: without the entry SetRegistration refuses it, without
    // the call the stored function is never run.
    const auto elsewhere = [this](USER_COMMAND command) {
        const auto it = Registrations().find(command);
        if (it != Registrations().end() && it->second) {
            it->second(*this);
        }
    };
    // the family's registration order
    BufferExtension::AddCommand(*this, USER_COMMAND::LOGIN_SUCCESS);
    // Comes in as a plain integer, not as LOCALIZATION, so the listener has to check the range
    // itself.
    BufferExtension::AddIntCommand(*this, USER_COMMAND::LOCALIZATION_DATA);
    BufferExtension::AddCommand<UserUIView>(*this, USER_COMMAND::USER_INFO);
    BufferExtension::AddCommand<std::vector<std::string>>(*this, USER_COMMAND::ASSET_BUNDLES);
    BufferExtension::AddCommand<SceneView>(*this, USER_COMMAND::SCENES);
    elsewhere(USER_COMMAND::GET_POPUP_INSTANCES);
    BufferExtension::AddCommand(*this, USER_COMMAND::BUNDLE_LOADED);
    elsewhere(USER_COMMAND::GET_USER_PROFILE);
    BufferExtension::AddCommand<StuffKitView>(*this, USER_COMMAND::GET_USER_STUFF);
    elsewhere(USER_COMMAND::GET_VIP_INFO);
    elsewhere(USER_COMMAND::GET_LEVELUP_REWARD_INFO);
    elsewhere(USER_COMMAND::GET_RANK_VIEW);
    elsewhere(USER_COMMAND::RATE_APP_POPUP);
    // The friend list and the search result have the same record; listeners tell them apart by the
    // command alone.
    BufferExtension::AddCommand<Profile::FriendsView>(*this, USER_COMMAND::GET_FRIENDS);
    BufferExtension::AddCommand<Profile::RenameView>(*this, USER_COMMAND::GET_RENAME_VIEW);
    BufferExtension::AddBoolCommand(*this, USER_COMMAND::DELETE_FRIEND);
    BufferExtension::AddCommand<Profile::FriendsView>(*this, USER_COMMAND::SEARCH_USER);
    BufferExtension::AddBoolCommand(*this, USER_COMMAND::ADD_FRIEND);
    // The answer to a rename is read as the same record that GET_RENAME_VIEW brings.
    BufferExtension::AddCommand<Profile::RenameView>(*this, USER_COMMAND::CHANGE_NICK);
    elsewhere(USER_COMMAND::SETTINGS);
    elsewhere(USER_COMMAND::NOTIFICATIONS_INFO);
    // Shares the stuff kit record with GET_USER_STUFF but arrives under its own command, so a
    // listener for the stuff does not get the gift.
    BufferExtension::AddCommand<StuffKitView>(*this, USER_COMMAND::GET_VIP_GIFT);
    elsewhere(USER_COMMAND::BASE_ANIMATIONS_INFO);
    elsewhere(USER_COMMAND::BIND_OFFER);
    BufferExtension::AddCommand<UI::EventsView>(*this, USER_COMMAND::GET_USER_EVENTS);
    BufferExtension::AddCommand(*this, USER_COMMAND::BIND_USER);
    BufferExtension::AddCommand(*this, USER_COMMAND::CHANGED_ACCOUNT);
}

void UserBuffer::SetLocalization(LOCALIZATION locale) {
    BufferExtension::Send(FAMILY, USER_COMMAND::LOCALIZATION_DATA, locale);
}

// The arguments travel in this order. Three of them are strings side by side, so a swapped pair
// still compiles and reaches the server in the wrong places.
void UserBuffer::BindUser(BIND_TYPE bindType, const std::string& email, const std::string& name,
                          const std::string& id) {
    BufferExtension::Send(FAMILY, USER_COMMAND::BIND_USER, bindType, email, name, id);
}

void UserBuffer::BundleLoaded(const std::string& bundleName) {
    BufferExtension::Send(FAMILY, USER_COMMAND::BUNDLE_LOADED, bundleName);
}

void UserBuffer::GetUIUserInfo() {
    BufferExtension::Send(FAMILY, USER_COMMAND::USER_INFO);
}

void UserBuffer::GetRanksInfo() {
    BufferExtension::Send(FAMILY, USER_COMMAND::GET_RANK_VIEW);
}

void UserBuffer::GetUserStuff() {
    BufferExtension::Send(FAMILY, USER_COMMAND::GET_USER_STUFF);
}

void UserBuffer::GetVipInfo() {
    BufferExtension::Send(FAMILY, USER_COMMAND::GET_VIP_INFO);
}

// The constructor registers nothing for this command, unlike GET_VIP_INFO and GET_VIP_GIFT.
void UserBuffer::GetFreeVipPoints() {
    BufferExtension::Send(FAMILY, USER_COMMAND::GET_FREE_VIP_POINTS);
}

void UserBuffer::GetVipGift() {
    BufferExtension::Send(FAMILY, USER_COMMAND::GET_VIP_GIFT);
}

void UserBuffer::TakeLevelUpReward() {
    BufferExtension::Send(FAMILY, USER_COMMAND::TAKE_LEVELUP_REWARD);
}

// Both numbers are plain integers, so their order, question first, is all that tells them apart.
void UserBuffer::RateAppAnswer(int questionId, int answerId) {
    BufferExtension::Send(FAMILY, USER_COMMAND::RATE_APP_ANSWER, questionId, answerId);
}

void UserBuffer::GetUserProfile(std::int64_t userId) {
    BufferExtension::Send(FAMILY, USER_COMMAND::GET_USER_PROFILE, userId);
}

void UserBuffer::GetFriends() {
    BufferExtension::Send(FAMILY, USER_COMMAND::GET_FRIENDS);
}

void UserBuffer::DeleteFriend(std::int64_t friendId) {
    BufferExtension::Send(FAMILY, USER_COMMAND::DELETE_FRIEND, friendId);
}

// The text goes out as given, with no trimming and no check for an empty search.
void UserBuffer::SearchUser(const std::string& search) {
    BufferExtension::Send(FAMILY, USER_COMMAND::SEARCH_USER, search);
}

void UserBuffer::AddFriend(std::int64_t friendId) {
    BufferExtension::Send(FAMILY, USER_COMMAND::ADD_FRIEND, friendId);
}

void UserBuffer::GetRename() {
    BufferExtension::Send(FAMILY, USER_COMMAND::GET_RENAME_VIEW);
}

void UserBuffer::ChangeNick(const std::string& nick) {
    BufferExtension::Send(FAMILY, USER_COMMAND::CHANGE_NICK, nick);
}

// Sends on every call; the limit of once per load screen belongs to DataScript::LobbyLoaded.
void UserBuffer::OnFirstTimeLobbyLoaded() {
    BufferExtension::Send(FAMILY, USER_COMMAND::FIRST_LOBBY_LOAD);
}

void UserBuffer::GetSettings() {
    BufferExtension::Send(FAMILY, USER_COMMAND::SETTINGS);
}

void UserBuffer::GetNotificationsInfo() {
    BufferExtension::Send(FAMILY, USER_COMMAND::NOTIFICATIONS_INFO);
}

void UserBuffer::GetBaseAnimationsInfo() {
    BufferExtension::Send(FAMILY, USER_COMMAND::BASE_ANIMATIONS_INFO);
}

// The presence of values alone chooses the command, and text is then dropped. Action 1 with the
// array [7] sends [1, [7]]; action 52 with an empty text and no values sends [52, ""].
void UserBuffer::SendStatAction(int action, const std::string& text,
                                const std::optional<boost::json::array>& values) {
    // An optional that holds an empty array still counts as having values.
    if (values) {
        BufferExtension::Send(FAMILY, USER_COMMAND::STAT_ACTION_WITH_PARAMS, action, *values);
    } else {
        BufferExtension::Send(FAMILY, USER_COMMAND::STAT_ACTION, action, text);
    }
}

void UserBuffer::GetUserEvents() {
    BufferExtension::Send(FAMILY, USER_COMMAND::GET_USER_EVENTS);
}

void UserBuffer::GetBindOffer() {
    BufferExtension::Send(FAMILY, USER_COMMAND::BIND_OFFER);
}
