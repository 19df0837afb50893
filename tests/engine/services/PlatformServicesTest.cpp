/*
 * Covers the platform services that touch the machine: the key-value store, atomic file writes,
 * data file names, the device identifier and the opening of web addresses. The file tests each
 * work in a temporary folder of their own, and Reload makes the store forget what it holds in
 * memory, so that later reads come from disk. Refusals are checked by both the returned value and
 * the log line.
 */
#include "engine/log/Log.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/DeviceIdentifier.hpp"
#include "engine/platform/KeyValueStore.hpp"
#include "engine/platform/PersistentData.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using engine::KeyValueStore;
using engine::PersistentData;

namespace {

// The data path and the store are static state, so each test points them to a folder named after
// itself. Leftovers of an earlier run are deleted first.
class DataFolder : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("platform-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        PersistentData::SetDataPath(dir.string());
        // Must follow SetDataPath, so that the next access loads from the new folder and not from
        // values kept from the previous test.
        KeyValueStore::Reload();
        engine::DeviceIdentifier::SetOverride("");
    }
    void TearDown() override {
        KeyValueStore::Reload();
        fs::remove_all(dir);
    }
    fs::path dir;
};

// The default of -1 tells a stored 0 from a missing key. "whole" checks that a float without a
// fraction still reads back as a float, and the name that quotes and non-ASCII letters survive the
// file.
TEST_F(DataFolder, StoreSurvivesARestartWithItsTypes) {
    KeyValueStore::SetInt("SOUND", 0);
    KeyValueStore::SetFloat("volume", 0.5f);
    KeyValueStore::SetFloat("whole", 2.0f);
    KeyValueStore::SetString("name", "Игрок \"1\"");
    KeyValueStore::Reload();  // as a new process would
    EXPECT_TRUE(KeyValueStore::HasKey("SOUND"));
    EXPECT_EQ(KeyValueStore::GetInt("SOUND", -1), 0);
    EXPECT_FLOAT_EQ(KeyValueStore::GetFloat("volume", -1), 0.5f);
    EXPECT_FLOAT_EQ(KeyValueStore::GetFloat("whole", -1), 2.0f);
    EXPECT_EQ(KeyValueStore::GetString("name"), "Игрок \"1\"");
    EXPECT_EQ(KeyValueStore::GetInt("missing", -1), -1);
    KeyValueStore::DeleteKey("SOUND");
    KeyValueStore::Reload();
    EXPECT_FALSE(KeyValueStore::HasKey("SOUND"));
}

TEST_F(DataFolder, UnreadableStoreIsLoggedAndKeptAside) {
    // SetUp has deleted the folder, and an ofstream does not create directories.
    fs::create_directories(dir);
    { std::ofstream(dir / KeyValueStore::kFileName) << "{\"SOUND\": 1,"; }
    engine::LogCapture log;
    // The cut-off JSON is met at this first read. The caller gets its default, the file is kept
    // under a second name, and the store can be written again afterwards.
    EXPECT_EQ(KeyValueStore::GetInt("SOUND", -1), -1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "unreadable"));
    EXPECT_TRUE(fs::exists(dir / (std::string(KeyValueStore::kFileName) + ".unreadable")));
    KeyValueStore::SetInt("SOUND", 1);
    KeyValueStore::Reload();
    EXPECT_EQ(KeyValueStore::GetInt("SOUND", -1), 1);
}

TEST_F(DataFolder, AtomicWriteReplacesWithoutLeavingTemporaries) {
    const auto path = *PersistentData::PathOf("file.json");
    ASSERT_TRUE(PersistentData::WriteAtomic(path, "first"));
    ASSERT_TRUE(PersistentData::WriteAtomic(path, "second"));
    EXPECT_EQ(PersistentData::ReadFile(path), "second");
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

// Separators of either kind, dot names and an empty name give no path at all, so a caller must
// check the result before using it.
TEST_F(DataFolder, FileNamesNeverLeaveTheFolder) {
    engine::LogCapture log;
    for (const char* name : {"../escape.json", "a/b.json", "..", ".", "", "dir\\x"}) {
        EXPECT_FALSE(PersistentData::PathOf(name)) << name;
    }
    EXPECT_TRUE(PersistentData::PathOf("MailAndReports.json"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "Refused data file name"));
}

TEST_F(DataFolder, DeviceIdentifierIsStableAndNeverLogged) {
    engine::LogCapture log;
    const std::string first = engine::DeviceIdentifier::Get();
    EXPECT_EQ(first.size(), 32u);
    // A second call has to return the same id, and the override further down replaces it without
    // destroying it.
    EXPECT_EQ(engine::DeviceIdentifier::Get(), first);
    engine::DeviceIdentifier::SetOverride("given-id");
    EXPECT_EQ(engine::DeviceIdentifier::Get(), "given-id");
    engine::DeviceIdentifier::SetOverride("");
    EXPECT_EQ(engine::DeviceIdentifier::Get(), first);
    EXPECT_FALSE(log.Contains(first));
}

struct UrlCase {
    const char* address;
    bool opens;
};

class OpenUrl : public ::testing::TestWithParam<UrlCase> {};

TEST_P(OpenUrl, OnlyAbsoluteWebAddressesReachTheBrowser) {
    std::string opened;
    // Takes the place of the real browser and records the address. It refers to a local variable,
    // so the opener is reset before the test ends.
    engine::Application::SetUrlOpener([&](const std::string& a) {
        opened = a;
        return true;
    });
    EXPECT_EQ(engine::Application::OpenURL(GetParam().address), GetParam().opens);
    // A refused address must leave opened empty: returning false is not enough if the opener was
    // called anyway.
    EXPECT_EQ(opened, GetParam().opens ? GetParam().address : "");
    engine::Application::SetUrlOpener(nullptr);
}

// The refused cases differ in one point each, among them another scheme, no host after the
// slashes, no scheme at all and a space in the path.
INSTANTIATE_TEST_SUITE_P(Addresses, OpenUrl,
                         ::testing::Values(UrlCase{"https://example.com/client", true},
                                           UrlCase{"http://example.com", true},
                                           UrlCase{"file:///etc/passwd", false},
                                           UrlCase{"javascript:alert(1)", false}, UrlCase{"https://", false},
                                           UrlCase{"http:///path", false}, UrlCase{"example.com", false},
                                           UrlCase{"https://a.com/x y", false}, UrlCase{"", false}));

}  // namespace
