/*
 * Exercises the template, sprite, sheet and atlas managers against a served "ui" bundle, from the
 * address check to the release of the last reference. A request is either refused at once with
 * false, answered inside the call from a cache, or answered some frames later when the asset has
 * been loaded. Tests tell these apart by looking at the answers before and after frames run.
 * Behind the managers, the loader's caches count references and decide when an asset is dropped.
 * The last test covers the static Instance pointers.
 */
#include "AssetManagersFixture.hpp"
#include "engine/log/Log.hpp"
#include "engine/templates/TemplateLoader.hpp"
#include "tests/engine/assets/LoopbackHttpServer.hpp"

namespace {

// Receives sprites as a component does, counting answers.
struct SpriteReceiver : engine::Component, AssetContainer<engine::Sprite> {
    std::vector<std::pair<std::shared_ptr<engine::Sprite>, std::string>> answers;
    void SetAsset(std::shared_ptr<engine::Sprite> sprite, const std::string& url) override {
        answers.emplace_back(std::move(sprite), url);
    }
};

class AssetManagersTest : public AssetManagersFixture {
protected:
    void SetUp() override {
        AssetManagersFixture::SetUp();
        PublishUi();
        receiver = engine::SceneObject::Create("Receiver")->AddComponent<SpriteReceiver>();
    }
    std::string Address(const std::string& asset) const { return BundleAddress("ui") + "#" + asset; }
    // A sprite through SpritesManager, waiting for the answer.
    std::shared_ptr<engine::Sprite> LoadSprite(const std::string& asset) {
        // Taken before the request, because a cached sprite is answered inside GetAsset and would
        // otherwise be missed by the wait.
        const size_t before = receiver->answers.size();
        EXPECT_TRUE(sprites->GetAsset(Address(asset), receiver));
        EXPECT_TRUE(FramesUntil([&] { return receiver->answers.size() > before; }));
        return receiver->answers.back().first;
    }

    SpriteReceiver* receiver = nullptr;
};

TEST_F(AssetManagersTest, TemplateFromABundleIsInstantiatedWithItsFieldsBound) {
    std::shared_ptr<engine::Template> window;
    ASSERT_TRUE(
        prefabs->GetAsset(Address("Window"), [&](std::shared_ptr<engine::Template> t) { window = t; }));
    ASSERT_TRUE(FramesUntil([&] { return window != nullptr; }));
    auto* made = engine::TemplateLoader::Instantiate(*window);
    ASSERT_NE(made, nullptr);
    auto* script = made->GetComponent<Demo::WindowScript>();
    ASSERT_NE(script, nullptr);
    EXPECT_TRUE(script->awokeWithTitle);
    EXPECT_EQ(script->panel.Get(), made->Find("Panel"));
    ASSERT_TRUE(script->icon && script->icon->texture);
    EXPECT_EQ(script->icon->size(), (engine::Vec2{4, 4}));
    ASSERT_TRUE(script->rowTemplate);
    auto* row = engine::TemplateLoader::Instantiate(*script->rowTemplate, made);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetComponent<Demo::Label>()->text, "row");
}

struct RefusedAddress {
    const char* label;
    const char* url;          // "@" stands for a good bundle address
    const char* expectedLog;  // nullptr: refused silently
};

// A bundle asset address needs exactly two non-empty parts around one #. The sb row is well formed
// but names a scene bundle, and "ab%x/%ui" has three parts instead of at least four, so its type
// stays empty; both are turned away without a log line.
const RefusedAddress kRefused[] = {
    {"empty", "", "Empty asset url!!!"},
    {"no_asset_part", "@", "Invalid asset url: "},
    {"empty_asset_name", "@#", "Invalid asset url: "},
    {"empty_bundle_part", "#dot", "Invalid asset url: "},
    {"three_parts", "@#dot#x", "Invalid asset url: "},
    {"not_an_asset_bundle", "sb%x/%ui%1#dot", nullptr},
    {"too_few_address_parts", "ab%x/%ui#dot", nullptr},
    {"scheme_that_is_not_web", "httpx://127.0.0.1/p.png", "Refused web picture address"},
};

class RefusedAddressTest : public AssetManagersTest, public ::testing::WithParamInterface<RefusedAddress> {};

TEST_P(RefusedAddressTest, IsAnsweredFalseAndTheReceiverNeverCalled) {
    std::string url = GetParam().url;
    // The server's port is known only at run time, so the table holds a mark that is replaced
    // here. "@#dot#x" becomes the bundle address followed by "#dot#x", which makes three parts.
    if (const auto at = url.find('@'); at != std::string::npos) {
        url.replace(at, 1, BundleAddress("ui"));
    }
    engine::LogCapture log;
    EXPECT_FALSE(sprites->GetAsset(url, receiver));
    // A few frames give a wrongly started request time to answer.
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    EXPECT_TRUE(receiver->answers.empty());
    if (GetParam().expectedLog != nullptr) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, GetParam().expectedLog));
    } else {
        EXPECT_TRUE(log.Lines().empty());
    }
}

// The labels become test names, where GoogleTest accepts letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedAddressTest, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(AssetManagersTest, TheArrayManagerAsksForAnEmptyAssetName) {
    // The optional tells an answer with no sprites apart from no answer yet, since an empty name
    // is accepted here and answered with an empty array.
    std::optional<std::vector<std::shared_ptr<engine::Sprite>>> answer;
    EXPECT_TRUE(arrays->GetAssetArray(Address(""), [&](auto sprites) { answer = sprites; }));
    ASSERT_TRUE(FramesUntil([&] { return answer.has_value(); }));
    EXPECT_TRUE(answer->empty());
    answer.reset();
    EXPECT_TRUE(arrays->GetAssetArray(Address("icons"), [&](auto sprites) { answer = sprites; }));
    ASSERT_TRUE(FramesUntil([&] { return answer.has_value(); }));
    ASSERT_EQ(answer->size(), 2u);
    EXPECT_EQ((*answer)[0]->name, "sword");
}

TEST_F(AssetManagersTest, AnEleventhAssetOfABundlePushesOutTheFirst) {
    // LoadSprite waits for each answer, so the sprites enter the cache in order and s0 is the
    // oldest when s10 arrives.
    for (int i = 0; i < 11; ++i) {
        LoadSprite("s" + std::to_string(i));
    }
    const auto& bundleCache = sprites->cache.at("ui");
    EXPECT_EQ(bundleCache.Count(), 10u);
    EXPECT_EQ(sprites->FindInCache("ui", "s0"), nullptr);
    EXPECT_NE(sprites->FindInCache("ui", "s10"), nullptr);
    // A cached one is answered at once; the pushed-out one goes to the loader again.
    const size_t before = receiver->answers.size();
    EXPECT_TRUE(sprites->GetAsset(Address("s5"), receiver));
    EXPECT_EQ(receiver->answers.size(), before + 1);
    EXPECT_TRUE(sprites->GetAsset(Address("s0"), receiver));
    // Still one more than before: no frame has run, so the request for s0 is waiting and its
    // answer comes as the second.
    EXPECT_EQ(receiver->answers.size(), before + 1);
    ASSERT_TRUE(FramesUntil([&] { return receiver->answers.size() == before + 2; }));
}

TEST_F(AssetManagersTest, AnAtlasAnswersItsSpritesSortedByName) {
    std::vector<std::shared_ptr<engine::Sprite>> answer;
    std::string answeredUrl;
    struct Receiver : AssetArrayContainer<engine::Sprite> {
        std::function<void(std::vector<std::shared_ptr<engine::Sprite>>, const std::string&)> call;
        void SetAssets(std::vector<std::shared_ptr<engine::Sprite>> s, const std::string& url) override {
            call(s, url);
        }
    };
    // This receiver is not a component, so it is held by a shared pointer and wrapped in a
    // ReceiverRef by hand.
    auto r = std::make_shared<Receiver>();
    r->call = [&](auto s, const std::string& url) {
        answer = s;
        answeredUrl = url;
    };
    ASSERT_TRUE(atlases->GetAssetsFromAtlas(Address("atlas:flags"),
                                            ReceiverRef<AssetArrayContainer<engine::Sprite>>(r)));
    ASSERT_TRUE(FramesUntil([&] { return !answer.empty(); }));
    ASSERT_EQ(answer.size(), 3u);
    EXPECT_EQ(answer[0]->name + answer[1]->name + answer[2]->name, "abc");
    // The answered url has lost the "atlas:" mark, so a receiver that compares it with what it
    // asked for sees a different text.
    EXPECT_EQ(answeredUrl, Address("flags"));

    // Cleared because the next wait ends on a non-empty answer. Without the "atlas:" mark the name
    // is a plain sprite, answered as a list of one.
    answer.clear();
    ASSERT_TRUE(atlases->GetAssetsFromAtlas(Address("dot"), [&](auto s) { answer = s; }));
    ASSERT_TRUE(FramesUntil([&] { return !answer.empty(); }));
    EXPECT_EQ(answer.size(), 1u);

    engine::LogCapture log;
    EXPECT_FALSE(atlases->GetAssetsFromAtlas(Address("atlas:"), [&](auto) {}));
    EXPECT_TRUE(log.Contains("Not a bundle or empty assetName: "));
}

TEST_F(AssetManagersTest, WebPicturesAreDownloadedOnceAndServedFromTheHttpCache) {
    LoopbackHttpServer http;
    const auto png = Png(3, 2);
    http.Body("/pic.png", std::string(png.begin(), png.end()));
    const std::string url = http.Url("/pic.png");
    engine::LogCapture log;
    ASSERT_TRUE(sprites->GetAsset(url, receiver));
    // A web address has no # part, so it is logged once as an invalid bundle asset address, yet
    // the request is accepted as a picture.
    EXPECT_EQ(log.Count("Invalid asset url: "), 1u);
    ASSERT_TRUE(FramesUntil([&] { return receiver->answers.size() == 1; }));
    const auto sprite = receiver->answers[0].first;
    ASSERT_TRUE(sprite && sprite->texture);
    EXPECT_EQ(sprite->size(), (engine::Vec2{3, 2}));
    EXPECT_EQ(sprite->pivot, (engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(receiver->answers[0].second, url);

    ASSERT_TRUE(sprites->GetAsset(url, receiver));
    ASSERT_EQ(receiver->answers.size(), 2u) << "answered at once from the cache";
    EXPECT_EQ(receiver->answers[1].first, sprite);
    EXPECT_EQ(http.hits(), 1);

    // The request is accepted, since the 404 comes later; the failure is logged and the receiver
    // gets no call, not even with a null sprite.
    ASSERT_TRUE(sprites->GetAsset(http.Url("/missing.png"), receiver));
    ASSERT_TRUE(FramesUntil([&] { return log.Contains("Get Sprite for WWW error: HTTP 404"); }));
    EXPECT_EQ(receiver->answers.size(), 2u);
}

TEST_F(AssetManagersTest, AReceiverDestroyedBeforeTheAnswerIsNotCalled) {
    auto* other = engine::SceneObject::Create("Gone")->AddComponent<SpriteReceiver>();
    ASSERT_TRUE(sprites->GetAsset(Address("dot"), other));
    engine::Object::Destroy(other->gameObject());
    // The load goes on without its receiver; the sprite's arrival in the manager's cache shows
    // that it has finished.
    ASSERT_TRUE(FramesUntil([&] { return sprites->FindInCache("ui", "dot") != nullptr; }));
}

// Count 1 from the cache, +2 for two components showing it, -2 when both stop: the sprite stays; one more
// release unloads it from every cache.
TEST_F(AssetManagersTest, ASpriteReleasedToZeroLeavesEveryCache) {
    auto sprite = LoadSprite("dot");
    ASSERT_TRUE(sprite);
    auto& counted = *loader->spritesCache;
    EXPECT_EQ(counted.ReferenceCount(sprite.get()), 1);
    loader->AddSpriteReferences(sprite);
    loader->AddSpriteReferences(sprite);
    loader->TryUnloadSprite(sprite);
    loader->TryUnloadSprite(sprite);
    EXPECT_EQ(counted.ReferenceCount(sprite.get()), 1);
    // Looking a sprite up here adds no reference: the count stays 1, so the single release below
    // takes it out.
    EXPECT_EQ(counted.GetSpriteFromCache("ui", "dot"), sprite);

    loader->TryUnloadSprite(sprite);
    // A released sprite is reported as -1 and not 0, because the cache no longer knows it.
    EXPECT_EQ(counted.ReferenceCount(sprite.get()), -1);
    EXPECT_EQ(counted.GetSpriteFromCache("ui", "dot"), nullptr);
    EXPECT_EQ(sprites->FindInCache("ui", "dot"), nullptr);
    // Nothing but the test holds the picture now: letting go frees it.
    std::weak_ptr<engine::Texture> texture = sprite->texture;
    // The receiver's answers hold the sprite as well, so they are emptied before the test lets go
    // of its own pointer.
    receiver->answers.clear();
    sprite.reset();
    EXPECT_TRUE(texture.expired());

    // A later request loads a fresh, whole sprite.
    auto again = LoadSprite("dot");
    ASSERT_TRUE(again && again->texture);
    EXPECT_EQ(counted.ReferenceCount(again.get()), 1);
}

TEST_F(AssetManagersTest, ASpriteArrayIsCountedThroughItsFirstSprite) {
    std::vector<std::shared_ptr<engine::Sprite>> sheet;
    ASSERT_TRUE(arrays->GetAssetArray(Address("icons"), [&](auto s) { sheet = s; }));
    ASSERT_TRUE(FramesUntil([&] { return !sheet.empty(); }));
    auto& counted = *loader->arraySpritesCache;
    EXPECT_EQ(counted.ReferenceCount(sheet), 1);
    // Unlike the cache of single sprites, a lookup here takes a reference that has to be matched
    // by a release: 1 becomes 2, and two releases then remove the array.
    EXPECT_EQ(counted.GetSpriteFromCache("ui", "icons").size(), 2u) << "a hit counts one more";
    EXPECT_EQ(counted.ReferenceCount(sheet), 2);
    loader->TryUnloadSprite(sheet);
    loader->TryUnloadSprite(sheet);
    EXPECT_EQ(counted.ReferenceCount(sheet), -1);
    EXPECT_TRUE(counted.GetSpriteFromCache("ui", "icons").empty());
    EXPECT_EQ(arrays->FindInCache("ui", "icons"), nullptr);
}

// The first manager of a kind is Instance; a later one leaves it alone, and only the Instance clears it.
template <class M>
void CheckSingleton(M*& instance, M* first) {
    // The parameter refers to the static pointer itself, so later checks see its current value and
    // not a copy made at the call.
    ASSERT_EQ(instance, first);
    auto* secondObject = engine::SceneObject::Create("Second");
    auto* second = secondObject->AddComponent<M>();
    EXPECT_EQ(instance, first);
    engine::Object::Destroy(secondObject);
    engine::Runtime::RunFrame();
    EXPECT_EQ(instance, first) << "destroying a later manager keeps the first one's Instance";
    (void)second;
}

TEST_F(AssetManagersTest, OnlyTheInstanceClearsInstanceWhenDestroyed) {
    CheckSingleton(AssetBundles::AssetBundleManager::Instance, loader);
    CheckSingleton(SpritesManager::Instance, sprites);
    CheckSingleton(PrefabsManager::Instance, prefabs);
    CheckSingleton(SpriteAtlasManager::Instance, atlases);
    CheckSingleton(SpritesArrayManager::Instance, arrays);
    // All five managers sit on this one object, so destroying it must clear the five pointers.
    engine::Object::Destroy(managers);
    engine::Runtime::RunFrame();
    EXPECT_EQ(AssetBundles::AssetBundleManager::Instance, nullptr);
    EXPECT_EQ(SpritesManager::Instance, nullptr);
    EXPECT_EQ(PrefabsManager::Instance, nullptr);
    EXPECT_EQ(SpriteAtlasManager::Instance, nullptr);
    EXPECT_EQ(SpritesArrayManager::Instance, nullptr);
}

}  // namespace
