/*
 * Checks the on-disk bundle cache: which names may become folders, which files it may delete, and
 * how it behaves when its folder is unusable. The name rules run as tables of cases against two
 * static functions. The other tests work on real files under the scratch folder, laying out
 * obstacles such as a file or a link and then looking at what the cache left on disk. Stored bytes
 * are arbitrary, since storing does not require a readable bundle.
 */
#include "AssetsFixture.hpp"
#include "engine/assets/BundleCache.hpp"
#include "engine/log/Log.hpp"

#include <fstream>
#include <iterator>

using engine::BundleCache;

namespace {

struct NameCase {
    const char* name;
    bool valid;
};

// Single dots, digits, underscores and hyphens may appear inside a name. Names made of dots,
// double dots, separators, spaces, percent signs and bytes outside ASCII are refused, as is the
// empty name.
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
    // Storing version 2 is what removes version 1; no separate clean-up call is made.
    ASSERT_TRUE(cache.Store("ui", 2, one));
    EXPECT_TRUE(cache.Contains("ui", 2));
    EXPECT_FALSE(cache.Contains("ui", 1));
    // Nothing but the one version file is left in the bundle's folder (no temporary files either).
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(scratch / "cache" / "ui")) {
        ++files;
    }
    EXPECT_EQ(files, 1u);
    // Joined to the cache folder, this name would lead to scratch/escape, so the check below looks
    // exactly there.
    EXPECT_FALSE(cache.Store("../escape", 1, one));
    EXPECT_FALSE(std::filesystem::exists(scratch / "escape"));
}

}  // namespace

namespace {

struct OwnNameCase {
    const char* name;
    bool own;
};

// A version number comes first, then ".bundle", then nothing, ".tmp", or a number and ".part". So
// "3.bundle.12.part" is the cache's own, while "3.bundle.part" lacks the number and "x3.bundle"
// does not start with one.
const OwnNameCase kOwnNames[] = {
    {"3.bundle", true},   {"3.bundle.tmp", true},     {"3.bundle.12.part", true},
    {"save.json", false}, {"3.bundle.x.part", false}, {"x3.bundle", false},
    {".bundle", false},   {"3.bundlex", false},       {"3.bundle.part", false},
};

class OwnFileNameTest : public ::testing::TestWithParam<OwnNameCase> {};

TEST_P(OwnFileNameTest, OnlyTheCachesOwnNamesAreEverDeleted) {
    EXPECT_EQ(BundleCache::IsOwnFileName(GetParam().name), GetParam().own) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Names, OwnFileNameTest, ::testing::ValuesIn(kOwnNames));

class BundleCacheFolderTest : public AssetsFixture {
protected:
    const std::vector<uint8_t> bytes{1, 2, 3};
};

TEST_F(BundleCacheFolderTest, AFileInThePlaceOfTheFolderIsSetAsideAndTheFolderMade) {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // cache looks at the path.
    std::ofstream(scratch / "cache") << "somebody's file";
    engine::LogCapture log;
    BundleCache cache(scratch / "cache");
    EXPECT_TRUE(cache.ready());
    EXPECT_TRUE(cache.enabled());
    EXPECT_TRUE(std::filesystem::is_directory(scratch / "cache"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::WARNING, "cache.unusable"));
    std::ifstream aside(scratch / "cache.unusable");
    // The old content is still readable under the new name: the file was moved aside, not
    // overwritten.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), "somebody's file");
    ASSERT_TRUE(cache.Store("ui", 1, bytes));
    EXPECT_TRUE(cache.Contains("ui", 1));
}

TEST_F(BundleCacheFolderTest, AFolderThatCannotBeMadeLeavesTheCacheOffButReady) {
    std::ofstream(scratch / "file") << "x";
    engine::LogCapture log;
    BundleCache cache(scratch / "file" / "cache");  // under a file: can be neither made nor set aside
    EXPECT_TRUE(cache.ready()) << "the bundle loader must not wait for it";
    // Ready and enabled are separate answers: ready says that setting up has ended, enabled says
    // whether anything can be stored. With the cache off, the calls below fail quietly instead of
    // throwing.
    EXPECT_FALSE(cache.enabled());
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "used without being cached"));
    EXPECT_FALSE(cache.Store("ui", 1, bytes));
    EXPECT_FALSE(cache.Contains("ui", 1));
    EXPECT_FALSE(cache.DownloadPath("ui", 1));
}

TEST_F(BundleCacheFolderTest, LinksInTheCacheAreNeitherFollowedNorCleanedThrough) {
    const auto outside = scratch / "outside";
    std::filesystem::create_directories(outside);
    // Named like a stored version 1, so following the link would make Contains true and would let
    // Remove delete this file.
    std::ofstream(outside / "1.bundle") << "not the cache's";
    std::ofstream(outside / "notes.txt") << "mine";

    BundleCache cache(scratch / "cache");
    // The link takes the place of the folder for "ui" and is made after the constructor has
    // created the cache's root.
    std::filesystem::create_directory_symlink(outside, scratch / "cache" / "ui");
    engine::LogCapture log;
    EXPECT_FALSE(cache.Contains("ui", 1)) << "a version behind a link is not served";
    EXPECT_FALSE(cache.Store("ui", 2, bytes));
    EXPECT_FALSE(cache.DownloadPath("ui", 2));
    cache.Remove("ui", 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "is not a plain folder"));
    EXPECT_TRUE(std::filesystem::exists(outside / "1.bundle"));
    EXPECT_TRUE(std::filesystem::exists(outside / "notes.txt"));
    // A Store that went through the link would have written version 2 here.
    EXPECT_FALSE(std::filesystem::exists(outside / "2.bundle"));

    // In a real bundle folder, a new version drops only the cache's own names.
    ASSERT_TRUE(cache.Store("hud", 1, bytes));
    std::ofstream(scratch / "cache" / "hud" / "notes.txt") << "mine";
    // Fits the cache's own pattern (version 7, number 3), so storing version 2 clears it although
    // it belongs to another version. notes.txt does not fit and stays.
    std::ofstream(scratch / "cache" / "hud" / "7.bundle.3.part") << "left by a crash";
    ASSERT_TRUE(cache.Store("hud", 2, bytes));
    EXPECT_FALSE(cache.Contains("hud", 1));
    EXPECT_FALSE(std::filesystem::exists(scratch / "cache" / "hud" / "7.bundle.3.part"));
    EXPECT_TRUE(std::filesystem::exists(scratch / "cache" / "hud" / "notes.txt"));

    // A link as the root itself: the cache stays off rather than write where it points.
    std::filesystem::create_directory_symlink(outside, scratch / "linked");
    BundleCache linked(scratch / "linked");
    EXPECT_FALSE(linked.enabled());
    EXPECT_FALSE(linked.Store("ui", 3, bytes));
    // The first folder Store would need for "ui" would appear here if the root link were followed.
    EXPECT_FALSE(std::filesystem::exists(outside / "ui"));
}

}  // namespace
