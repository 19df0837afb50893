/*
 * Checks that the key-value store keeps stored values it cannot represent and that saving does not
 * write through a planted link. The fixture gives both tests a fresh data folder, points
 * PersistentData at it and then reloads the store, because path and store are reached through
 * static calls and would otherwise carry over. The tests put a file in place by hand or through
 * the setters, then compare what the getters return with what is on disk.
 */
#include "engine/log/Log.hpp"
#include "engine/platform/KeyValueStore.hpp"
#include "engine/platform/PersistentData.hpp"

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace fs = std::filesystem;
using engine::KeyValueStore;
using engine::PersistentData;

namespace {

class StoreFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        // Process id plus a random number keeps test processes running side by side out of each
        // other's folder.
        root = fs::temp_directory_path() /
               ("kvstore-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
        dir = root / "data";
        fs::create_directories(dir);
        fs::create_directories(root / "outside");
        PersistentData::SetDataPath(dir.string());
        KeyValueStore::Reload();
    }
    void TearDown() override {
        // Path first, then reload, so the store has let go of this folder before it is deleted.
        PersistentData::SetDataPath("");
        KeyValueStore::Reload();
        fs::remove_all(root);
    }
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the caller goes on.
    void WriteStore(const std::string& text) { std::ofstream(dir / KeyValueStore::kFileName) << text; }
    boost::json::object StoredObject() {
        return boost::json::parse(*PersistentData::ReadFile((dir / KeyValueStore::kFileName).string()))
            .as_object();
    }
    fs::path root;
    fs::path dir;
};

struct ForeignCase {
    const char* key;
    const char* json;  // as another writer left it
};

// Just past the limits: 4294967296 is 2^32, -2147483649 is one below the smallest 32-bit int, and
// 1e300 exceeds the largest float, about 3.4e38.
const ForeignCase kForeign[] = {
    {"above_int", "4294967296"}, {"below_int", "-2147483649"}, {"unsigned_64", "18446744073709551615"},
    {"above_float", "1e300"},    {"below_float", "-3.5e38"},   {"flag", "true"},
};

TEST_F(StoreFolder, ValuesOutOfRangeReadAsMissingAndAreWrittenBackUntouched) {
    std::string text = R"({"SOUND": 1, "volume": 0.25)";
    for (const auto& c : kForeign) {
        text += std::string(", \"") + c.key + "\": " + c.json;
    }
    // SetUp reloaded before this file existed, so the values below are found only if the store
    // reads its file on first use after a reload.
    WriteStore(text + "}");
    engine::LogCapture log;
    EXPECT_EQ(KeyValueStore::GetInt("SOUND", -1), 1);
    EXPECT_FLOAT_EQ(KeyValueStore::GetFloat("volume", -1), 0.25f);
    for (const auto& c : kForeign) {
        EXPECT_FALSE(KeyValueStore::HasKey(c.key)) << c.key;
        EXPECT_EQ(KeyValueStore::GetInt(c.key, -1), -1) << c.key;
        EXPECT_FLOAT_EQ(KeyValueStore::GetFloat(c.key, -1), -1.0f) << c.key;
        EXPECT_TRUE(log.Contains(engine::LogLevel::WARNING, std::string("'") + c.key + "' reads as missing"))
            << c.key;
    }

    KeyValueStore::SetInt("NOTIFICATIONS", 1);  // a save of the whole store
    const auto stored = StoredObject();
    for (const auto& c : kForeign) {
        ASSERT_TRUE(stored.contains(c.key)) << c.key;
        // Compares parsed values, not text, so a save may change the formatting but not the
        // number.
        EXPECT_EQ(stored.at(c.key), boost::json::parse(c.json)) << c.key;
    }
    EXPECT_EQ(stored.at("NOTIFICATIONS"), 1);

    // Our own write or delete of such a key replaces it.
    KeyValueStore::SetInt("above_int", 5);
    KeyValueStore::DeleteKey("flag");
    KeyValueStore::Reload();
    EXPECT_EQ(KeyValueStore::GetInt("above_int", -1), 5);
    EXPECT_FALSE(StoredObject().contains("flag"));
}

TEST_F(StoreFolder, ALinkPlantedAsTheTemporaryFileIsNotWrittenThrough) {
    const fs::path victim = root / "outside" / "victim.txt";
    std::ofstream(victim) << "victim";
    fs::create_symlink(victim, dir / (std::string(KeyValueStore::kFileName) + ".tmp"));
    KeyValueStore::SetInt("SOUND", 0);
    EXPECT_EQ(PersistentData::ReadFile(victim.string()), "victim");
    KeyValueStore::Reload();
    EXPECT_EQ(KeyValueStore::GetInt("SOUND", -1), 0);
    // symlink_status looks at the link itself. A plain exists would follow it and report on the
    // victim instead.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / (std::string(KeyValueStore::kFileName) + ".tmp"))));

    // The same for any data file, and for a temporary file a crash left behind.
    const fs::path file = dir / "MailAndReports.json";
    fs::create_symlink(victim, file.string() + ".tmp");
    ASSERT_TRUE(PersistentData::WriteAtomic(file.string(), "mine"));
    std::ofstream(file.string() + ".tmp") << "half";
    ASSERT_TRUE(PersistentData::WriteAtomic(file.string(), "mine again"));
    EXPECT_EQ(PersistentData::ReadFile(victim.string()), "victim");
    EXPECT_EQ(PersistentData::ReadFile(file.string()), "mine again");
}

}  // namespace
