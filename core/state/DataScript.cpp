/*
 * Keeps the client's shared data behind static methods: settings in the key-value store, files in
 * persistent storage, and chat lines, stuff amounts and named actions in memory. The memory part
 * is one State object built on first use. The data methods call EnsureListening first, so
 * whichever is used first also subscribes the class to the message bus. From then on chat, stuff
 * and language pushes update the data by themselves, and LOGIN_SUCCESS runs initData to prepare a
 * session.
 */
#include "core/state/DataScript.hpp"

#include "core/bus/Messenger.hpp"
#include "core/records/ChatCommand.hpp"
#include "core/state/Localization.hpp"
#include "core/state/UserBuffer.hpp"
#include "core/state/UserCommand.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/log/Log.hpp"
#include "engine/platform/KeyValueStore.hpp"
#include "engine/platform/Localization.hpp"
#include "engine/platform/PersistentData.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

// Holds what lives in memory only; the settings and files are not cached here.
struct DataScript::State {
    State();

    bool listening = false;
    bool firstLobbyLoad = true;
    ChatCache globalChatCache;
    ChatCache provChatCache;
    std::map<std::string, StuffView> currentStuff;
    std::map<std::string, Action> delegates;
    Services services;
};

namespace {

// Marks an absent value for integers, floats and stuff amounts alike, so a stored -1 cannot be
// told from a missing entry.
constexpr int kMissing = -1;

DataScript::ChatCache NewChatCache() {
    DataScript::ChatCache cache(DataScript::chatCacheAmount);
    // A new cache starts with one default line, so it is not empty before the first push.
    cache.Add(Chat::ChatItemPreview{});
    return cache;
}

}  // namespace

DataScript::State::State() : globalChatCache(NewChatCache()), provChatCache(NewChatCache()) {}

DataScript::State& DataScript::state() {
    static State instance;
    return instance;
}

DataScript::Services& DataScript::services() {
    return state().services;
}

void DataScript::EnsureListening() {
    State& s = state();
    if (s.listening) {
        return;
    }
    // Set before the listeners are added, so a call that comes back here during registration
    // returns at once and nothing is subscribed twice.
    s.listening = true;
    // before any chat window: a push reaches the caches first, then the window that reads them
    Messenger<std::shared_ptr<Chat::UpdateChatView>>::AddListener(
        CHAT_COMMAND::UPDATE_CHAT, [](const std::shared_ptr<Chat::UpdateChatView>& view) { UpdateChatCache(view); },
        nullptr);
    Messenger<std::int64_t>::AddListener(
        CHAT_COMMAND::MUTE_USER, [](std::int64_t userId) { MuteUser(userId); }, nullptr);
    Messenger<>::AddListener(
        USER_COMMAND::LOGIN_SUCCESS, [] { initData(); }, nullptr);
    Messenger<int>::AddListener(
        USER_COMMAND::LOCALIZATION_DATA, [](int locale) { SetLocalization(locale); }, nullptr);
    Messenger<std::shared_ptr<StuffKitView>>::AddListener(
        USER_COMMAND::GET_USER_STUFF, [](const std::shared_ptr<StuffKitView>& kit) { SetStuff(kit); },
        nullptr);
}

// --- stored values ---

std::string DataScript::KeyName(Keys key) {
    // Only the two named keys are stored under words; others use their number as text. A key with
    // value 7 and no case here shares the entry "7" with GetInt(7) and SaveInt(7, ...), whereas
    // the number of SOUND does not reach the entry "SOUND".
    switch (key) {
        case Keys::SOUND:
            return "SOUND";
        case Keys::NOTIFICATIONS:
            return "NOTIFICATIONS";
    }
    return std::to_string(static_cast<int>(key));
}

int DataScript::GetInt(Keys key) {
    EnsureListening();
    return engine::KeyValueStore::GetInt(KeyName(key), kMissing);
}

int DataScript::GetInt(int number) {
    EnsureListening();
    return engine::KeyValueStore::GetInt(std::to_string(number), kMissing);
}

void DataScript::SaveInt(Keys key, int value) {
    EnsureListening();
    engine::KeyValueStore::SetInt(KeyName(key), value);
}

void DataScript::SaveInt(int number, int value) {
    EnsureListening();
    engine::KeyValueStore::SetInt(std::to_string(number), value);
}

float DataScript::GetFloat(Keys key) {
    EnsureListening();
    return engine::KeyValueStore::GetFloat(KeyName(key), static_cast<float>(kMissing));
}

void DataScript::SaveFloat(Keys key, float value) {
    EnsureListening();
    engine::KeyValueStore::SetFloat(KeyName(key), value);
}

std::string DataScript::GetString(Keys key) {
    EnsureListening();
    return engine::KeyValueStore::GetString(KeyName(key), EMPTY_STRING);
}

void DataScript::SaveString(Keys key, const std::string& value) {
    EnsureListening();
    engine::KeyValueStore::SetString(KeyName(key), value);
}

void DataScript::SaveData() {
    EnsureListening();
    engine::KeyValueStore::Save();
}

// --- files ---

std::optional<std::string> DataScript::ReadDataText(std::string_view fileName, std::string& path) {
    EnsureListening();
    // Without a full path the result is empty, nothing is logged and the caller's path stays
    // unchanged. Otherwise path is filled in even when the read fails.
    const std::optional<std::string> fullPath = engine::PersistentData::PathOf(fileName);
    if (!fullPath) {
        return std::nullopt;
    }
    path = *fullPath;
    std::error_code error;
    std::optional<std::string> text;
    // The error_code form reports a failure as false instead of throwing; a missing file or a
    // directory ends in the warning below.
    if (std::filesystem::is_regular_file(path, error)) {
        text = engine::PersistentData::ReadFile(path);
    }
    if (!text) {
        engine::Log::Warning("WARNING: Cannot load game data at path: " + path);
    }
    return text;
}

// Takes the full path, not the bare file name that ReadDataText and WriteDataText accept.
void DataScript::DiscardUndecodable(const std::string& path, std::string_view reason) {
    // a half-written or foreign file would fail the same way on every start: drop it, start from none
    std::error_code error;
    std::filesystem::remove(path, error);
    engine::Log::Error(
        fmt::format("Cannot decode game data at path: {} ({}); the file is deleted", path, reason));
}

bool DataScript::WriteDataText(std::string_view fileName, std::string_view text) {
    EnsureListening();
    const std::optional<std::string> path = engine::PersistentData::PathOf(fileName);
    // The path is tested first, so a name that gives no path returns false before anything is
    // dereferenced.
    return path && engine::PersistentData::WriteAtomic(*path, text);
}

bool DataScript::RemoveData(std::string_view fileName) {
    EnsureListening();
    const std::optional<std::string> path = engine::PersistentData::PathOf(fileName);
    if (!path) {
        return false;
    }
    std::error_code error;
    // True only when a regular file was there and has been removed; a missing file, a directory or
    // a failed removal gives false.
    return std::filesystem::is_regular_file(*path, error) && std::filesystem::remove(*path, error);
}

// --- chat caches ---

DataScript::ChatCache& DataScript::GetChatCache(int tab) {
    EnsureListening();
    // Tab 0 is the global chat; any other number, negative ones included, gives the province
    // cache. The reference stays valid after InitChatCache, which assigns new contents to the same
    // objects.
    return tab == 0 ? state().globalChatCache : state().provChatCache;
}

void DataScript::InitChatCache() {
    EnsureListening();
    state().globalChatCache = NewChatCache();
    state().provChatCache = NewChatCache();
}

void DataScript::UpdateChatCache(const std::shared_ptr<Chat::UpdateChatView>& view) {
    // The bus delivers a shared pointer that may be null; the overload taking a reference does the
    // work.
    if (!view) {
        engine::Log::Error("Null view!");
        return;
    }
    UpdateChatCache(*view);
}

void DataScript::UpdateChatCache(const Chat::UpdateChatView& view) {
    EnsureListening();
    ChatCache* cache = nullptr;
    switch (view.chatTab) {
        case Chat::CHAT_TAB::GLOBAL:
            cache = &state().globalChatCache;
            break;
        case Chat::CHAT_TAB::PROV:
            cache = &state().provChatCache;
            break;
        default:
            // Lines for a tab without a cache are dropped silently.
            return;
    }
    for (const Chat::ChatItemPreview& line : view.messages) {
        cache->Add(line);
    }
}

void DataScript::MuteUser(std::int64_t userId) {
    EnsureListening();
    const auto byUser = [userId](const Chat::ChatItemPreview& line) {
        // Lines without a userView match nobody and stay in the cache.
        return line.userView && line.userView->userId == userId;
    };
    state().globalChatCache.RemoveAll(byUser);
    state().provChatCache.RemoveAll(byUser);
}

// --- stuff ---

void DataScript::SetStuff(const std::shared_ptr<StuffKitView>& kit) {
    // Same split as for the chat: the null check is here, the merge in the overload below.
    if (!kit) {
        engine::Log::Error("Null view!");
        return;
    }
    SetStuff(*kit);
}

void DataScript::SetStuff(const StuffKitView& kit) {
    EnsureListening();
    auto& currentStuff = state().currentStuff;
    for (const StuffView& stuff : kit.stuffs) {
        // Merges instead of replacing the whole map. After a kit with A = 5, a kit with only B = 2
        // leaves both; a later A = 3 overwrites the 5. If one kit names an item twice, the last
        // entry wins.
        currentStuff.insert_or_assign(FullStuffName(stuff), stuff);
    }
}

std::pair<bool, std::int64_t> DataScript::GetCurrentStuffAmount(const Stuff& stuff) {
    EnsureListening();
    const auto& currentStuff = state().currentStuff;
    // Relies on FullStuffName giving the same text for a Stuff as for the StuffView stored by
    // SetStuff.
    const auto it = currentStuff.find(FullStuffName(stuff));
    const std::int64_t amount = it == currentStuff.end() ? kMissing : it->second.value;
    // An item never reported gives {false, -1}, while one reported with none left gives {true, 0}.
    return {amount >= 0, amount};
}

// --- deferred actions ---

void DataScript::AddAction(const std::string& name, Action action) {
    EnsureListening();
    // One action per name: a second one under the same name replaces the first.
    state().delegates.insert_or_assign(name, std::move(action));
}

DataScript::Action DataScript::GetAction(const std::string& name, bool remove) {
    EnsureListening();
    auto& delegates = state().delegates;
    const auto it = delegates.find(name);
    if (it == delegates.end()) {
        // An unknown name gives a default Action, so the caller has to test the result before
        // running it.
        return {};
    }
    if (!remove) {
        return it->second;
    }
    // Moved out before the erase, which destroys the map's entry. The action can then be fetched
    // only once, unlike the copy returned above.
    Action action = std::move(it->second);
    delegates.erase(it);
    return action;
}

// --- first base load ---

void DataScript::SetFirstLobbyLoad() {
    EnsureListening();
    state().firstLobbyLoad = true;
}

void DataScript::LobbyLoaded() {
    EnsureListening();
    if (state().firstLobbyLoad) {
        // Cleared before the notification, so a nested call does not send it twice. It is sent
        // once until SetFirstLobbyLoad or Reset raises the flag again.
        state().firstLobbyLoad = false;
        UserBuffer::OnFirstTimeLobbyLoaded();
    }
}

bool DataScript::firstLobbyLoad() {
    EnsureListening();
    return state().firstLobbyLoad;
}

// --- login and language ---

void DataScript::initData() {
    EnsureListening();
    // Drops the lines of the session before, since this runs at each successful login.
    InitChatCache();

    // Russian and Ukrainian select RU and every other language, German for example, selects EN.
    // The engine's own language is not changed here; that happens in SetLocalization when
    // LOCALIZATION_DATA arrives.
    const std::string_view language = engine::Localization::Instance().GetLanguageName();
    UserBuffer::SetLocalization(language == "Russian" || language == "Ukrainian" ? LOCALIZATION::RU
                                                                                 : LOCALIZATION::EN);

    if (const auto& createPopupInstances = services().createPopupInstances) {
        createPopupInstances();
    }

    // Fills in the default only when nothing is stored, so a player's saved 0 survives the next
    // login.
    if (GetInt(Keys::SOUND) == kMissing) {
        SaveInt(Keys::SOUND, 1);
    }
    if (GetInt(Keys::NOTIFICATIONS) == kMissing) {
        SaveInt(Keys::NOTIFICATIONS, 1);
    }
    // Read after the default is in place, so a first start plays at full volume. A stored 0 mutes,
    // 1 is full, and a larger value such as 5 is clamped to 1.
    engine::Audio::SetMasterVolume(std::clamp(static_cast<float>(GetInt(Keys::SOUND)), 0.0f, 1.0f));
}

void DataScript::SetLocalization(int locale) {
    EnsureListening();
    // The number comes from a message and may match no enumerator; it then falls through to the
    // warning and the language is kept.
    switch (static_cast<LOCALIZATION>(locale)) {
        case LOCALIZATION::EN:
            engine::Localization::Instance().SetLanguage("EN");
            return;
        case LOCALIZATION::RU:
            engine::Localization::Instance().SetLanguage("RU");
            return;
    }
    engine::Log::Warning(fmt::format("Unknown localization {} from the server; the language stays {}", locale,
                                     engine::Localization::Instance().GetLanguage()));
}

void DataScript::Reset() {
    // The listening flag and the services are kept on purpose: the bus listeners are still
    // registered, and clearing the flag would add them again and handle each push twice. Stored
    // settings and files are not touched.
    State& s = state();
    s.firstLobbyLoad = true;
    s.globalChatCache = NewChatCache();
    s.provChatCache = NewChatCache();
    s.currentStuff.clear();
    s.delegates.clear();
}
