/*
 * Checks how AssetBundleInfo::FromUrl splits a percent-separated bundle address, and how
 * LimitedSizeDictionary drops entries once it is full. The address part is a table run through one
 * parameterised test, with the platform set before parsing because it becomes a folder in the url.
 * The dictionary tests share nothing with it and use small limits, so that one extra Add overflows
 * them.
 */
#include "engine/platform/Application.hpp"
#include "framework/assets/AssetBundleInfo.hpp"
#include "framework/assets/LimitedSizeDictionary.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct AddressCase {
    const char* address;
    const char* platform;
    const char* type;
    const char* url;
    const char* name;
    uint32_t version;
    float size;
};

// The parts are type, base, name, version and an optional size in bytes that is divided by 1024:
// 2048 gives 2.0 and 512 gives 0.5. With fewer than four parts everything but the raw address
// stays empty. A version or size that is not a number gives 0, and so does the size when a sixth
// part follows. Linux has no folder name here, hence the double slash.
const AddressCase kAddresses[] = {
    {"ab%files/%ui%3%2048", "Android", "ab", "files/Android/ui", "ui", 3, 2.0f},
    {"ab%files/%ui%3", "Android", "ab", "files/Android/ui", "ui", 3, 0.0f},
    {"ab%files/%ui", "Android", "", "", "", 0, 0.0f},
    {"sb%http://h/b/%World%12%512", "Android", "sb", "http://h/b/Android/World", "World", 12, 0.5f},
    {"ab%files/%ui%x%2048", "Android", "ab", "files/Android/ui", "ui", 0, 2.0f},
    {"ab%files/%ui%3%big", "Android", "ab", "files/Android/ui", "ui", 3, 0.0f},
    {"ab%files/%ui%3%2048%extra", "Android", "ab", "files/Android/ui", "ui", 3, 0.0f},
    {"ab%%%%", "Android", "ab", "Android/", "", 0, 0.0f},
    {"ab%files/%ui%3%1024", "iOS", "ab", "files/iOS/ui", "ui", 3, 1.0f},
    {"ab%files/%ui%3%1024", "Linux", "ab", "files//ui", "ui", 3, 1.0f},
    {"", "Android", "", "", "", 0, 0.0f},
};

class AssetAddressTest : public ::testing::TestWithParam<AddressCase> {
protected:
    // The platform is process-wide, so the iOS and Linux rows would otherwise leak into later
    // tests.
    void TearDown() override { engine::Application::SetPlatform("Android"); }
};

TEST_P(AssetAddressTest, Parses) {
    const auto& c = GetParam();
    engine::Application::SetPlatform(c.platform);
    const auto info = AssetBundleInfo::FromUrl(c.address);
    EXPECT_EQ(info.rawUrl, c.address);
    EXPECT_EQ(info.type, c.type);
    EXPECT_EQ(info.url, c.url);
    EXPECT_EQ(info.name, c.name);
    EXPECT_EQ(info.version, c.version);
    EXPECT_FLOAT_EQ(info.size, c.size);
    EXPECT_EQ(info.IsAssetBundle(), std::string(c.type) == "ab");
    EXPECT_EQ(info.IsSceneBundle(), std::string(c.type) == "sb");
}

INSTANTIATE_TEST_SUITE_P(Addresses, AssetAddressTest, ::testing::ValuesIn(kAddresses));

TEST(LimitedSizeDictionaryTest, PushesOutTheOldestAndTellsTheHandler) {
    LimitedSizeDictionary<std::string, int> d(3);
    std::vector<std::string> removed;
    d.AddRemoveHandler([&](const std::string& key, const int&) { removed.push_back(key); });
    d.Add("a", 1);
    d.Add("b", 2);
    d.Add("c", 3);
    d.Add("d", 4);
    EXPECT_EQ(removed, (std::vector<std::string>{"a"}));
    EXPECT_FALSE(d.ContainsKey("a"));
    EXPECT_EQ(d.Count(), 3u);
    // Remove takes the key out of the queue too, which leaves b and d; a second Remove finds
    // nothing and says so.
    EXPECT_TRUE(d.Remove("c"));
    EXPECT_FALSE(d.Remove("c"));
    EXPECT_EQ(d.queue(), (std::deque<std::string>{"b", "d"}));
}

TEST(LimitedSizeDictionaryTest, ARestoredKeyKeepsItsNewValueWhenItsOldCopyIsPushedOut) {
    LimitedSizeDictionary<std::string, int> d(2);
    int removals = 0;
    d.AddRemoveHandler([&](const std::string&, const int&) { ++removals; });
    d.Add("a", 1);
    d.Add("b", 2);
    d.Add("a", 3);  // queue: a b -> b a (the old "a" goes, the entry stays)
    ASSERT_NE(d.Find("a"), nullptr);
    EXPECT_EQ(*d.Find("a"), 3);
    EXPECT_EQ(removals, 0);
    d.Add("c", 4);  // pushes out "b"
    EXPECT_FALSE(d.ContainsKey("b"));
    EXPECT_TRUE(d.ContainsKey("a"));
    EXPECT_EQ(removals, 1);
}

}  // namespace
