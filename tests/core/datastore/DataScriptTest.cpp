// The client data store: stored switches after a login, the data folder's files, the chat caches, the
// stuff amounts, the deferred actions, the language from the server and the first base load.
#include "core/bus/Messenger.hpp"
#include "core/net/ConnectionEvent.hpp"
#include "core/net/ServerCommandView.hpp"
#include "core/state/DataScript.hpp"
#include "core/state/UserCommand.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/json/JsonMapper.hpp"
#include "engine/log/Log.hpp"
#include "engine/platform/KeyValueStore.hpp"
#include "engine/platform/Localization.hpp"
#include "engine/platform/PersistentData.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneObject.hpp"

#include <gtest/gtest.h>
#include <boost/describe/class.hpp>

#include <unistd.h>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// A small record for the file tests. It mixes a 64-bit number, a text and a list, so a save and
// load must carry all three through the JSON mapper.
struct SavedArmy {
    std::int64_t provinceId = 0;
    std::string name;
    std::vector<std::int32_t> units;
};
BOOST_DESCRIBE_STRUCT(SavedArmy, (), (provinceId, name, units))

StuffView MakeStuff(STUFF_TYPE type, const std::string& sub, std::int64_t value) {
    StuffView view;
    view.stuffType = type;
    view.subType = sub;
    view.value = value;
    return view;
}

// Builds a chat line that has an author. The text and user name are fixed because the tests tell
// lines apart by message id and mute by user id; the placeholder line differs in having no
// userView at all.
Chat::ChatItemPreview LineOf(std::int64_t messageId, std::int64_t userId) {
    Chat::ChatItemPreview line;
    line.messageId = messageId;
    line.message = "hello";
    line.userView = SimpleUserView{userId, "user", "", 0};
    return line;
}

// DataScript is used through static calls, so its state outlives a test. The fixture gives each
// test a fresh folder and a reset store, and records what the store sends and how often it asks
// for popups.
class DataScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A parameterised test's name holds a '/': flattened, so the teardown removes the whole folder.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        // The process id and the test name keep runs in parallel processes apart: FreshInstall of
        // the login test in process 4711 gets
        // "datastore-4711-MissingSwitchesDefaultToOnAndSurviveARestart_FreshInstall".
        dir =
            std::filesystem::temp_directory_path() / ("datastore-" + std::to_string(::getpid()) + "-" + name);
        // A killed run leaves its folder behind and process ids come round again, so leftovers are
        // removed before the folder is made.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // The path is set before the key-value store reloads, so that switches held from the test
        // before are not carried into this one.
        engine::PersistentData::SetDataPath(dir.string());
        engine::KeyValueStore::Reload();
        engine::Localization::Instance().Reset();
        DataScript::Reset();
        DataScript::EnsureListening();
        // The hook captures this fixture, which is why TearDown has to clear it before the fixture
        // is gone.
        DataScript::services().createPopupInstances = [this] { ++popupRequests; };

        owner = engine::SceneObject::Create("DataScriptProbe");
        // Outgoing messages are caught as JSON text and parsed back, so the tests compare the
        // fields of the envelope rather than the exact text.
        Messenger<std::string>::AddListener(
            CONNECTION_EVENT::SEND_MESSAGE,
            [this](const std::string& text) { sent.push_back(engine::json::Read<ServerCommandView>(text)); },
            owner);
    }
    // The popup hook and the listener both point into this fixture, so the hook is cleared and the
    // runtime shut down first. The folder goes last, once the data path no longer names it and the
    // store has been reloaded.
    void TearDown() override {
        DataScript::services().createPopupInstances = nullptr;
        engine::Runtime::Shutdown();
        engine::Localization::Instance().Reset();
        engine::PersistentData::SetDataPath("");
        engine::KeyValueStore::Reload();
        std::filesystem::remove_all(dir);
    }

    // Picks the sent envelopes by family and number together, since a number alone could also
    // match a command of another family. A login may send several messages, so the tests filter
    // instead of counting everything in sent.
    std::vector<ServerCommandView> SentOf(USER_COMMAND command) const {
        std::vector<ServerCommandView> found;
        for (const auto& envelope : sent) {
            if (envelope.commandFamily == COMMAND_FAMILY::USER &&
                envelope.command == static_cast<std::int32_t>(command)) {
                found.push_back(envelope);
            }
        }
        return found;
    }

    // Writes under dir and not under the current data path; the test of refused names relies on
    // this after moving the path one level down. Binary mode keeps the bytes as given, and the
    // temporary stream closes at the end of the statement, so the file is complete for the next
    // read.
    void WriteRaw(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }

    // The folder that SetUp makes and TearDown removes; it stays the same even when a test moves
    // the data path.
    std::filesystem::path dir;
    engine::SceneObject* owner = nullptr;
    std::vector<ServerCommandView> sent;
    int popupRequests = 0;
};

// --- after a login ---

struct SwitchCase {
    const char* name;
    // No value means the key was never saved, which is a different case from a stored 0.
    std::optional<int> storedSound;
    std::optional<int> storedNotifications;
    int expectedSound;
    int expectedNotifications;
    float expectedVolume;
};

class DataScriptLoginTest : public DataScriptTest, public ::testing::WithParamInterface<SwitchCase> {};

// A switch that was never stored must become 1 and be written out, while a stored value must stay
// as it is. The second pair of checks, after the reload, fails if the default lived only in
// memory.
TEST_P(DataScriptLoginTest, MissingSwitchesDefaultToOnAndSurviveARestart) {
    const SwitchCase& c = GetParam();
    if (c.storedSound) {
        DataScript::SaveInt(DataScript::Keys::SOUND, *c.storedSound);
    }
    if (c.storedNotifications) {
        DataScript::SaveInt(DataScript::Keys::NOTIFICATIONS, *c.storedNotifications);
    }
    // Half volume is neither of the expected results, so the check below passes only if the login
    // really applies the sound switch.
    engine::Audio::SetMasterVolume(0.5f);

    // The checks follow at once, so the login listeners must have finished their work by the time
    // Broadcast returns.
    Messenger<>::Broadcast(USER_COMMAND::LOGIN_SUCCESS);

    EXPECT_EQ(DataScript::GetInt(DataScript::Keys::SOUND), c.expectedSound);
    EXPECT_EQ(DataScript::GetInt(DataScript::Keys::NOTIFICATIONS), c.expectedNotifications);
    EXPECT_FLOAT_EQ(engine::Audio::masterVolume(), c.expectedVolume);
    engine::KeyValueStore::Reload();  // a new run reads the file
    EXPECT_EQ(DataScript::GetInt(DataScript::Keys::SOUND), c.expectedSound);
    EXPECT_EQ(DataScript::GetInt(DataScript::Keys::NOTIFICATIONS), c.expectedNotifications);
}

// The second case guards against taking a stored 0 for a missing key. The third shows that the
// switches are handled one by one: sound stays 0 and mutes the volume, while the missing
// notifications switch becomes 1.
INSTANTIATE_TEST_SUITE_P(Cases, DataScriptLoginTest,
                         ::testing::Values(SwitchCase{"FreshInstall", std::nullopt, std::nullopt, 1, 1, 1.0f},
                                           SwitchCase{"PlayerTurnedBothOff", 0, 0, 0, 0, 0.0f},
                                           SwitchCase{"OnlySoundStored", 0, std::nullopt, 0, 1, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataScriptTest, LoginResetsBothChatCachesToThePlaceholderAndAsksForPopups) {
    // Real lines go in first, so a cache that was not reset would hold more than one item.
    DataScript::GetChatCache(0).Add(LineOf(1, 7));
    DataScript::GetChatCache(1).Add(LineOf(2, 7));

    Messenger<>::Broadcast(USER_COMMAND::LOGIN_SUCCESS);

    for (int tab : {0, 1}) {
        const auto& cache = DataScript::GetChatCache(tab);
        // A fresh cache is not empty: it holds one placeholder line with message id 0 and no user.
        // The assertion stops the test before cache[0] would read past the end.
        ASSERT_EQ(cache.Count(), 1u) << "tab " << tab;
        EXPECT_EQ(cache[0].messageId, 0);
        EXPECT_FALSE(cache[0].userView.has_value());
        // This size is the limit of the list, not its number of items; the reset must keep the
        // limit.
        EXPECT_EQ(cache.size, DataScript::chatCacheAmount);
    }
    // One request for each login, although two caches are reset.
    EXPECT_EQ(popupRequests, 1);
}

struct LanguageCase {
    const char* language;
    // The language travels as a number written as text, which is the form the data field of the
    // envelope has.
    const char* sentData;
};

class DataScriptLanguageSentTest : public DataScriptTest,
                                   public ::testing::WithParamInterface<LanguageCase> {};

// The language is set before the login because the login handler reads it at that moment. DE has
// no number of its own here and goes out as "0", the same as EN.
TEST_P(DataScriptLanguageSentTest, LoginSendsTheClientsLanguage) {
    engine::Localization::Instance().SetLanguage(GetParam().language);
    Messenger<>::Broadcast(USER_COMMAND::LOGIN_SUCCESS);
    const auto locale = SentOf(USER_COMMAND::LOCALIZATION_DATA);
    ASSERT_EQ(locale.size(), 1u);
    EXPECT_EQ(locale[0].data, GetParam().sentData);
}

INSTANTIATE_TEST_SUITE_P(Cases, DataScriptLanguageSentTest,
                         ::testing::Values(LanguageCase{"EN", "0"}, LanguageCase{"RU", "1"},
                                           LanguageCase{"DE", "0"}),
                         [](const auto& info) { return std::string(info.param.language); });

// --- language from the server ---

struct LocaleCase {
    const char* name;
    int locale;
    // The language set before the message. The two known locales start from the other language, so
    // a handler that did nothing would fail.
    const char* before;
    const char* expectedCode;
    const char* expectedName;
};

class DataScriptSetLocalizationTest : public DataScriptTest,
                                      public ::testing::WithParamInterface<LocaleCase> {};

TEST_P(DataScriptSetLocalizationTest, ServerLocaleSelectsItsOwnLanguage) {
    const LocaleCase& c = GetParam();
    engine::Localization::Instance().SetLanguage(c.before);
    engine::LogCapture log;
    // The number arrives as a Messenger<int> message under the same command that the login uses to
    // send the language out.
    Messenger<int>::Broadcast(USER_COMMAND::LOCALIZATION_DATA, c.locale);
    EXPECT_EQ(engine::Localization::Instance().GetLanguage(), c.expectedCode);
    EXPECT_EQ(engine::Localization::Instance().GetLanguageName(), c.expectedName);
    // Checks both ways: 0 and 1 must pass without the warning, and 7 must log it.
    EXPECT_EQ(log.Contains(engine::LogLevel::WARNING, "Unknown localization"), c.locale > 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, DataScriptSetLocalizationTest,
                         ::testing::Values(LocaleCase{"EnFromRussian", 0, "RU", "EN", "English"},
                                           LocaleCase{"RuFromEnglish", 1, "EN", "RU", "Russian"},
                                           LocaleCase{"UnknownKeepsEnglish", 7, "EN", "EN", "English"}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- stuff ---

TEST_F(DataScriptTest, StuffAmountIsFoundOnlyOnceReceivedEvenWhenZero) {
    const Stuff ore(STUFF_TYPE::RESOURCES, "ORE");
    // The first half of the pair tells whether the amount is known. Before a kit arrives the
    // answer is false with -1, so a caller can tell "not received yet" from the real zero checked
    // below.
    EXPECT_EQ(DataScript::GetCurrentStuffAmount(ore), std::make_pair(false, std::int64_t{-1}));

    auto kit = std::make_shared<StuffKitView>();
    kit->stuffs = {MakeStuff(STUFF_TYPE::RESOURCES, "ORE", 0)};
    // The kit goes through the bus and not through SetStuff, so this also covers the listener that
    // passes it on.
    Messenger<std::shared_ptr<StuffKitView>>::Broadcast(USER_COMMAND::GET_USER_STUFF, kit);

    EXPECT_EQ(DataScript::GetCurrentStuffAmount(ore), std::make_pair(true, std::int64_t{0}));
    // another resource's name is another key
    EXPECT_FALSE(DataScript::GetCurrentStuffAmount(Stuff(STUFF_TYPE::RESOURCES, "WOOD")).first);
}

// Kits are merged by type and subtype. After the second kit ORE has the new amount, while WOOD
// stays 20 and GOLD stays 5 because that kit does not mention them.
TEST_F(DataScriptTest, SecondKitReplacesOnlyItsOwnEntries) {
    StuffKitView first;
    first.stuffs = {MakeStuff(STUFF_TYPE::RESOURCES, "ORE", 10), MakeStuff(STUFF_TYPE::RESOURCES, "WOOD", 20),
                    MakeStuff(STUFF_TYPE::GOLD, "", 5)};
    DataScript::SetStuff(first);
    StuffKitView second;
    // Above 2147483647, so an amount squeezed into 32 bits anywhere on the way would come back
    // wrong.
    second.stuffs = {MakeStuff(STUFF_TYPE::RESOURCES, "ORE", 3000000000)};
    DataScript::SetStuff(second);

    EXPECT_EQ(DataScript::GetCurrentStuffAmount(Stuff(STUFF_TYPE::RESOURCES, "ORE")).second, 3000000000);
    EXPECT_EQ(DataScript::GetCurrentStuffAmount(Stuff(STUFF_TYPE::RESOURCES, "WOOD")).second, 20);
    EXPECT_EQ(DataScript::GetCurrentStuffAmount(Stuff(STUFF_TYPE::GOLD, "")).second, 5);
}

TEST_F(DataScriptTest, NullStuffKitIsLoggedAndChangesNothing) {
    StuffKitView kit;
    // A known amount is stored first, so that "changes nothing" has something to be compared with.
    kit.stuffs = {MakeStuff(STUFF_TYPE::GOLD, "", 5)};
    DataScript::SetStuff(kit);
    engine::LogCapture log;
    // The message type is written out, so the nullptr arrives as an empty shared pointer at the
    // same listener that takes real kits.
    Messenger<std::shared_ptr<StuffKitView>>::Broadcast(USER_COMMAND::GET_USER_STUFF, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "Null view!"));
    EXPECT_EQ(DataScript::GetCurrentStuffAmount(Stuff(STUFF_TYPE::GOLD, "")).second, 5);
}

// --- deferred actions ---

TEST_F(DataScriptTest, ActionIsTakenOnceAndReplacedByName) {
    int calls = 0;
    DataScript::AddAction("ReopenShop", [&] { calls += 1; });
    // The steps 1 and 10 tell the outcomes apart: 10 means the later action replaced the first, 1
    // that the first was kept, and 11 that both ran.
    DataScript::AddAction("ReopenShop", [&] { calls += 10; });
    ASSERT_TRUE(DataScript::GetAction("ReopenShop", false));  // peeking keeps it

    // With true the action is removed from the store as it is handed out. The caller holds its own
    // copy, so it can still be called after the entry is gone.
    const auto taken = DataScript::GetAction("ReopenShop", true);
    ASSERT_TRUE(taken);
    taken();
    EXPECT_EQ(calls, 10);
    // A name with no action gives an empty function, so callers must test the result before
    // calling it.
    EXPECT_FALSE(DataScript::GetAction("ReopenShop", true));
    EXPECT_FALSE(DataScript::GetAction("Unknown", false));
}

// --- chat caches ---

TEST_F(DataScriptTest, MutedUsersLinesLeaveBothCachesAndThePlaceholderStays) {
    DataScript::GetChatCache(0).Add(LineOf(1, 7));
    DataScript::GetChatCache(0).Add(LineOf(2, 8));
    DataScript::GetChatCache(5).Add(LineOf(3, 7));  // any other tab is the province room

    DataScript::MuteUser(7);

    const auto& global = DataScript::GetChatCache(0);
    ASSERT_EQ(global.Count(), 2u);
    EXPECT_FALSE(global[0].userView.has_value());
    EXPECT_EQ(global[1].messageId, 2);
    // Tab 5 and tab 1 reach the same cache, so the line added through 5 is gone here and the
    // placeholder remains.
    EXPECT_EQ(DataScript::GetChatCache(1).Count(), 1u);
}

TEST_F(DataScriptTest, ChatCacheKeepsGrowingPastItsLimit) {
    for (int i = 1; i <= DataScript::chatCacheAmount + 5; ++i) {
        DataScript::GetChatCache(0).Add(LineOf(i, 1));
    }
    // The placeholder counts as an item too: one placeholder and the limit plus 5 lines make the
    // limit plus 6.
    EXPECT_EQ(DataScript::GetChatCache(0).Count(), static_cast<std::size_t>(DataScript::chatCacheAmount + 6));
}

// --- first base load ---

TEST_F(DataScriptTest, FirstLobbyLoadIsSentOncePerLoadScreen) {
    // SetFirstLobbyLoad arms the report and the next LobbyLoaded sends it and disarms it. The
    // second LobbyLoaded therefore sends nothing until the report is armed again.
    DataScript::SetFirstLobbyLoad();
    DataScript::LobbyLoaded();
    DataScript::LobbyLoaded();
    EXPECT_EQ(SentOf(USER_COMMAND::FIRST_LOBBY_LOAD).size(), 1u);
    DataScript::SetFirstLobbyLoad();
    DataScript::LobbyLoaded();
    EXPECT_EQ(SentOf(USER_COMMAND::FIRST_LOBBY_LOAD).size(), 2u);
}

// --- files ---

TEST_F(DataScriptTest, SavedFileLoadsBackAndRemovesOnce) {
    // The id is 2^53 + 1, the first whole number a double cannot hold; read through a double it
    // would come back ending in 992. The name is not ASCII, to check the text encoding both ways.
    const SavedArmy army{9'007'199'254'740'993, "Кавалерия", {3, 0, 12}};
    ASSERT_TRUE(DataScript::SaveData(DataScript::ATTACK_ARMY_SETTINGS, army));
    // A finished save must not leave a ".tmp" file beside the saved one.
    EXPECT_FALSE(std::filesystem::exists(dir / (std::string(DataScript::ATTACK_ARMY_SETTINGS) + ".tmp")));

    const auto loaded = DataScript::LoadData<SavedArmy>(DataScript::ATTACK_ARMY_SETTINGS);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->provinceId, army.provinceId);
    EXPECT_EQ(loaded->name, army.name);
    EXPECT_EQ(loaded->units, army.units);

    // The result tells whether there was a file to remove, so the second call gives false.
    EXPECT_TRUE(DataScript::RemoveData(DataScript::ATTACK_ARMY_SETTINGS));
    EXPECT_FALSE(DataScript::RemoveData(DataScript::ATTACK_ARMY_SETTINGS));
}

TEST_F(DataScriptTest, MissingFileGivesNoneWithItsFullPath) {
    engine::LogCapture log;
    EXPECT_FALSE(DataScript::LoadData<SavedArmy>(DataScript::PROVINCE_DATA));
    // The expected path is built from dir, so the check also fails if the store looked in another
    // folder.
    EXPECT_TRUE(log.Contains(engine::LogLevel::WARNING, "WARNING: Cannot load game data at path: " +
                                                            (dir / DataScript::PROVINCE_DATA).string()));
}

struct BrokenFileCase {
    const char* name;
    // A std::string and not a C string, because the bytes may include zeros.
    std::string bytes;
};

class DataScriptBrokenFileTest : public DataScriptTest,
                                 public ::testing::WithParamInterface<BrokenFileCase> {};

// A file that cannot be read as the record gives none, just as a missing one does, but is logged
// as an error and deleted, so the same bad file is not met again at the next load.
TEST_P(DataScriptBrokenFileTest, CountsAsMissingIsLoggedAndDeleted) {
    WriteRaw(DataScript::MAIL_AND_REPORTS, GetParam().bytes);
    engine::LogCapture log;

    EXPECT_FALSE(DataScript::LoadData<SavedArmy>(DataScript::MAIL_AND_REPORTS));

    const std::string path = (dir / DataScript::MAIL_AND_REPORTS).string();
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "Cannot decode game data at path: " + path));
    EXPECT_FALSE(std::filesystem::exists(path));
    // the next save starts clean
    ASSERT_TRUE(DataScript::SaveData(DataScript::MAIL_AND_REPORTS, SavedArmy{1, "a", {}}));
    EXPECT_TRUE(DataScript::LoadData<SavedArmy>(DataScript::MAIL_AND_REPORTS));
}

// WrongShape and WrongFieldType are valid JSON that does not fit SavedArmy, so a syntax check
// alone would let them through. Binary needs its length of 4 given, because its first byte is zero
// and would otherwise end the string at once.
INSTANTIATE_TEST_SUITE_P(Cases, DataScriptBrokenFileTest,
                         ::testing::Values(BrokenFileCase{"Truncated", R"({"provinceId":12,"name":"Nor)"},
                                           BrokenFileCase{"Empty", ""},
                                           BrokenFileCase{"WrongShape", R"([1,2,3])"},
                                           BrokenFileCase{"WrongFieldType", R"({"provinceId":"twelve"})"},
                                           BrokenFileCase{"Binary", std::string("\x00\xff\x13{", 4)}),
                         [](const auto& info) { return std::string(info.param.name); });

class DataScriptRefusedNameTest : public DataScriptTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DataScriptRefusedNameTest, NamesLeavingTheFolderAreRefused) {
    const std::string name = GetParam();
    // a file the name would reach, were it not refused
    std::filesystem::create_directories(dir / "inner");
    // The data path moves one level down, so "../outside.json" would name the file that WriteRaw
    // puts in dir. TearDown still removes everything, since inner lies within dir.
    engine::PersistentData::SetDataPath((dir / "inner").string());
    WriteRaw("outside.json", R"({"provinceId":1})");
    engine::LogCapture log;

    // Saving, loading and removing each get the name, since each must refuse it on its own.
    EXPECT_FALSE(DataScript::SaveData(name, SavedArmy{}));
    EXPECT_FALSE(DataScript::LoadData<SavedArmy>(name));
    EXPECT_FALSE(DataScript::RemoveData(name));

    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "Refused data file name"));
    // The file outside the data path must survive RemoveData, and the next check makes sure that
    // SaveData created nothing there.
    EXPECT_TRUE(std::filesystem::exists(dir / "outside.json"));
    EXPECT_FALSE(std::filesystem::exists(dir / "escape.json"));
}

// "sub/x.json" would stay inside the folder and is refused all the same, so callers must pass
// plain file names. The backslash is an ordinary character in POSIX file names, yet it is refused
// too.
INSTANTIATE_TEST_SUITE_P(Names, DataScriptRefusedNameTest,
                         ::testing::Values("../outside.json", "../escape.json", "..", "", "sub/x.json",
                                           "/tmp/escape.json", "..\\outside.json"));

}  // namespace
