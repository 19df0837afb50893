#include "AssetsFixture.hpp"
#include "engine/assets/BundleCache.hpp"

using engine::BundleCache;

namespace {

struct NameCase {
    const char* name;
    bool valid;
};

const NameCase kNames[] = {
    {"ui", true},           {"popup.v2_final-1", true},
    {"...", false},         {"..", false},
    {".", false},           {"", false},
    {"a..b", false},        {"../evil", false},
    {"sub/dir", false},     {"back\\slash", false},
    {"/etc/passwd", false}, {"space name", false},
    {"percent%2e", false},  {"\xd0\xb1", false},
};

class BundleNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(BundleNameTest, OnlyPlainNamesMayBecomeCacheFolders) {
    EXPECT_EQ(BundleCache::IsValidName(GetParam().name), GetParam().valid) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Names, BundleNameTest, ::testing::ValuesIn(kNames));

TEST_F(AssetsFixture, StoringANewVersionReplacesTheOldOne) {
    BundleCache cache(scratch / "cache");
    ASSERT_TRUE(cache.ready());
    const std::vector<uint8_t> one{1, 2, 3};
    ASSERT_TRUE(cache.Store("ui", 1, one));
    EXPECT_TRUE(cache.Contains("ui", 1));
    EXPECT_FALSE(cache.Contains("ui", 2));
    ASSERT_TRUE(cache.Store("ui", 2, one));
    EXPECT_TRUE(cache.Contains("ui", 2));
    EXPECT_FALSE(cache.Contains("ui", 1));
    // Nothing but the one version file is left in the bundle's folder (no temporary files either).
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(scratch / "cache" / "ui")) {
        ++files;
    }
    EXPECT_EQ(files, 1u);
    EXPECT_FALSE(cache.Store("../escape", 1, one));
    EXPECT_FALSE(std::filesystem::exists(scratch / "escape"));
}

}  // namespace
