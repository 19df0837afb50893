/*
 * Runs two sprite-showing components, one over a UI image and one over a sprite renderer, through
 * the same set of tests, then checks where they differ. The fixture puts the bundle loader and the
 * sprite manager on one object and fills both caches, so an address resolves at once and no bundle
 * is read. The tests change a component's sprite and read the loader's reference count back: 1 is
 * the cache's own load, 2 means that one component also holds the sprite. They also cover the
 * graphic's enabled flag, the stored action and the log lines for a lacking graphic or loader.
 */
#include "engine/log/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/templates/Template.hpp"
#include "engine/templates/TemplateLoader.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiComponentTypes.hpp"
#include "engine/world2d/SpriteRenderer.hpp"
#include "framework/assets/AssetBundleManager.hpp"
#include "framework/assets/SpritesManager.hpp"
#include "framework/sprites/ComponentSpriteScript.hpp"
#include "framework/sprites/SpriteComponentTypes.hpp"
#include "framework/sprites/SpriteRendererComponentScript.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

std::shared_ptr<engine::Sprite> MakeSprite(const char* name, int width, int height) {
    return engine::Sprite::FromTexture(std::make_shared<engine::Texture>(width, height, name));
}

// The bundle loader and the sprite manager, with the sprites "ui#dot" and "ui#coin" already loaded once
// (each at count 1 in the loader's cache, as a first load leaves them).
class SpritesFixture : public ::testing::Test {
protected:
    // Sets up in a fixed order: the clock first, then both components, then one frame, and the
    // caches last. The loader gets its bundleCache before that frame, so it already has one when
    // the frame runs.
    void SetUp() override {
        clock = std::make_shared<engine::ManualClock>();
        engine::Time::SetClock(clock);
        auto* object = engine::SceneObject::Create("Loader");
        loader = object->AddComponent<AssetBundles::AssetBundleManager>();
        loader->bundleCache = std::make_shared<engine::BundleCache>(std::filesystem::temp_directory_path());
        manager = object->AddComponent<SpritesManager>();
        engine::Runtime::RunFrame();
        // Each sprite goes into both caches under the same bundle and name. The first pass creates
        // the manager's "ui" cache with CACHE_SIZE; on the second, try_emplace finds that entry
        // and returns it, so both sprites share one cache.
        for (const auto& [name, sprite] : {std::pair{"dot", dot}, std::pair{"coin", coin}}) {
            loader->spritesCache->AddSpriteToCache("ui", name, sprite);
            manager->cache.try_emplace("ui", SpritesManager::CACHE_SIZE).first->second.Add(name, sprite);
        }
    }
    // The runtime shuts down while the manual clock is still set; only then is the global clock
    // cleared, so the next test does not inherit this one.
    void TearDown() override {
        engine::Runtime::Shutdown();
        engine::Time::SetClock(nullptr);
    }
    // Counts are looked up by the sprite object's address, so a second sprite with an equal name
    // would have a count of its own.
    int Count(const std::shared_ptr<engine::Sprite>& sprite) const {
        return loader->spritesCache->ReferenceCount(sprite.get());
    }
    // For "dot" this gives "ab%files/%ui%1#dot". Its bundle part and asset name have to match the
    // keys used in SetUp, or the address would not be found in the cache.
    static std::string Url(const char* asset) { return std::string("ab%files/%ui%1#") + asset; }

    std::shared_ptr<engine::ManualClock> clock;
    AssetBundles::AssetBundleManager* loader = nullptr;
    SpritesManager* manager = nullptr;
    std::shared_ptr<engine::Sprite> dot = MakeSprite("dot", 8, 4);
    std::shared_ptr<engine::Sprite> coin = MakeSprite("coin", 16, 16);
};

// Left without a definition on purpose of the compiler: a component added to the type list without
// its own specialization fails to build.
template <class C>
struct GraphicOf;
template <>
struct GraphicOf<ComponentSpriteScript> {
    using type = engine::ui::Image;
};
template <>
struct GraphicOf<SpriteRendererComponentScript> {
    using type = engine::SpriteRenderer;
};

// The same behaviour over both components.
template <class C>
class SpriteComponentTest : public SpritesFixture {
protected:
    using Graphic = typename GraphicOf<C>::type;

    // A component on a new object, over a graphic (carrying preset) unless withGraphic is false.
    C* Make(bool withGraphic = true, std::shared_ptr<engine::Sprite> preset = nullptr) {
        // The graphic is added before the component, because the component looks for it while it
        // is being added: the test without a graphic finds the message logged as soon as Make
        // returns.
        auto* object = engine::SceneObject::Create("Icon");
        engine::ui::RectTransform::Of(object)->SetSizeDelta({40, 30});
        if (withGraphic) {
            object->AddComponent<Graphic>()->SetSprite(std::move(preset));
        }
        return object->AddComponent<C>();
    }
    // The word "template" is needed because C is a template parameter; without it the compiler
    // would read the "<" as a comparison.
    Graphic* GraphicFor(C* component) { return component->template GetComponent<Graphic>(); }
};

using SpriteComponents = ::testing::Types<ComponentSpriteScript, SpriteRendererComponentScript>;
// Each TYPED_TEST below runs twice, once per component, and reaches inherited members through
// "this" because the base class depends on the type parameter.
TYPED_TEST_SUITE(SpriteComponentTest, SpriteComponents);

// The first call takes the count of "dot" from 1 to 2. The second must leave it at 2: a reference
// taken without giving the old one back would read 3.
TYPED_TEST(SpriteComponentTest, TheSameAddressTwiceEndsAtTheSameCount) {
    auto* icon = this->Make();
    int actions = 0;
    icon->SetUrl(this->Url("dot"), [&] { ++actions; });
    EXPECT_EQ(icon->GetSprite(), this->dot);
    EXPECT_EQ(this->Count(this->dot), 2);
    icon->SetUrl(this->Url("dot"));
    EXPECT_EQ(this->Count(this->dot), 2) << "showing the sprite shown leaves its count";
    EXPECT_EQ(actions, 2) << "a missing action keeps the stored one, which runs after each change";
}

// Traces the counts through three changes: "dot" goes 1, 2, 1 and "coin" goes 1, 2, 1. The new
// sprite is counted and the old one released in the same call, and the action runs once per call,
// hence 3.
TYPED_TEST(SpriteComponentTest, AnotherSpriteMovesTheReferenceAndNoneReleasesIt) {
    auto* icon = this->Make();
    int actions = 0;
    icon->SetAction([&] { ++actions; });
    icon->SetSprite(this->dot);
    icon->SetSprite(this->coin);
    EXPECT_EQ(this->Count(this->dot), 1);
    EXPECT_EQ(this->Count(this->coin), 2);
    EXPECT_TRUE(this->GraphicFor(icon)->enabled());

    icon->SetSprite(nullptr);
    EXPECT_EQ(this->Count(this->coin), 1);
    EXPECT_EQ(icon->GetSprite(), nullptr);
    EXPECT_FALSE(this->GraphicFor(icon)->enabled());
    EXPECT_EQ(actions, 3) << "the action also runs for no sprite";
}

TYPED_TEST(SpriteComponentTest, DestroyingTheComponentReleasesItsSprite) {
    auto* icon = this->Make();
    icon->SetSprite(this->dot);
    ASSERT_EQ(this->Count(this->dot), 2);
    engine::Object::Destroy(icon->gameObject());
    // The frame lets the destruction be carried out before the count is read.
    engine::Runtime::RunFrame();
    EXPECT_EQ(this->Count(this->dot), 1);
}

TYPED_TEST(SpriteComponentTest, APresetSpriteIsShownButNeverReleased) {
    auto* empty = this->Make();
    EXPECT_FALSE(this->GraphicFor(empty)->enabled()) << "a graphic without sprite starts disabled";

    auto* preset = this->Make(true, this->dot);
    EXPECT_TRUE(this->GraphicFor(preset)->enabled());
    EXPECT_EQ(preset->GetSprite(), this->dot);
    // The component took no reference for it, so it gives none back: the first load's count stays.
    preset->SetSprite(this->coin);
    EXPECT_EQ(this->Count(this->dot), 1);
    engine::Object::Destroy(preset->gameObject());
    engine::Runtime::RunFrame();
    // The component did take a reference for "coin", so its end brings that count from 2 back to
    // 1, while "dot" is still not touched.
    EXPECT_EQ(this->Count(this->coin), 1);
    EXPECT_EQ(this->Count(this->dot), 1);
}

TYPED_TEST(SpriteComponentTest, ASpriteReactivatesItsObject) {
    auto* icon = this->Make();
    icon->gameObject()->SetActive(false);
    icon->SetSprite(this->dot);
    EXPECT_TRUE(icon->gameObject()->activeSelf());
}

TYPED_TEST(SpriteComponentTest, WithoutAGraphicItSaysSoOnceAndDoesNothing) {
    // The capture has to exist before Make, since the message is logged while the component is
    // being added. The last check counts all captured lines, so none of the later calls may log
    // again.
    engine::LogCapture log;
    auto* icon = this->Make(false);
    EXPECT_EQ(log.Count("Can`t find Image component!"), 1u);
    int actions = 0;
    icon->SetUrl(this->Url("dot"), [&] { ++actions; });
    icon->SetImageAlpha(0.5f);
    icon->SetImageEnabled(true);
    EXPECT_EQ(icon->GetSprite(), nullptr);
    EXPECT_EQ(icon->GetImageAlpha(), 0.0f);
    // With no graphic to show it, the sprite is not even referenced: the count stays at the first
    // load's 1 and the action does not run.
    EXPECT_EQ(this->Count(this->dot), 1);
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TYPED_TEST(SpriteComponentTest, AlphaKeepsTheColour) {
    auto* icon = this->Make();
    icon->SetImageColor({0.2f, 0.4f, 0.6f, 1.0f});
    icon->SetImageAlpha(0.25f);
    EXPECT_EQ(this->GraphicFor(icon)->color(), (engine::Color{0.2f, 0.4f, 0.6f, 0.25f}));
    EXPECT_FLOAT_EQ(icon->GetImageAlpha(), 0.25f);
}

TYPED_TEST(SpriteComponentTest, WithoutTheLoaderTheReleaseIsAWarning) {
    auto* icon = this->Make();
    icon->SetSprite(this->dot);
    // The manager sits on the same object as the loader and goes with it, while the icon still
    // holds "dot". Releasing that sprite must then end in a warning instead of a call through the
    // null Instance.
    engine::Object::Destroy(this->loader->gameObject());
    engine::Runtime::RunFrame();
    ASSERT_EQ(AssetBundles::AssetBundleManager::Instance, nullptr);
    // Started only after the loader is gone, so shutdown messages cannot satisfy the check.
    engine::LogCapture log;
    icon->SetSprite(nullptr);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::WARNING, "Can`t unload sprites: AssetBundleManager.Instance == null"));
}

TEST_F(SpritesFixture, TheSpriteSizeIsTheTextureOnImagesAndTheRectangleOnRenderers) {
    auto sheet = std::make_shared<engine::Texture>(64, 32, "sheet");
    // The slice (10 by 12) and its sheet (64 by 32) differ in both dimensions, so each result
    // shows which of the two was measured.
    auto slice = engine::Sprite::Create(sheet, {0, 0, 10, 12});

    auto* uiObject = engine::SceneObject::Create("Ui");
    uiObject->AddComponent<engine::ui::Image>();
    auto* ui = uiObject->AddComponent<ComponentSpriteScript>();
    EXPECT_EQ(ui->GetSpriteSize(), (engine::Vec2{}));
    ui->SetSprite(slice);
    EXPECT_EQ(ui->GetSpriteSize(), (engine::Vec2{64, 32}));
    // Native size follows the slice, 10 by 12, although GetSpriteSize has just reported the whole
    // texture.
    ui->SetNativeSize();
    EXPECT_EQ(ui->GetRectTransformSize(), (engine::Vec2{10, 12}));

    auto* worldObject = engine::SceneObject::Create("World");
    engine::ui::RectTransform::Of(worldObject)->SetSizeDelta({5, 7});
    worldObject->AddComponent<engine::SpriteRenderer>();
    auto* world = worldObject->AddComponent<SpriteRendererComponentScript>();
    EXPECT_EQ(world->GetSpriteSize(), (engine::Vec2{5, 7})) << "without a sprite: the object's rectangle";
    world->SetSprite(slice);
    EXPECT_EQ(world->GetSpriteSize(), (engine::Vec2{10, 12}));
    world->SetSortingOrder(4);
    EXPECT_EQ(worldObject->GetComponent<engine::SpriteRenderer>()->sortingOrder(), 4);
}

TEST_F(SpritesFixture, TemplatesBindTheImageByReference) {
    // Both registrations come before the template is used, since its text names the components by
    // type.
    engine::ui::UiComponentTypes::Register();
    SpriteComponentTypes::Register();
    auto t = engine::Template::Parse("Tile", R"({"name": "Tile", "rect": {},
        "components": [{"type": "ComponentSpriteScript", "img": "#Icon"}],
        "children": [{"name": "Icon", "rect": {}, "components": [{"type": "UI::Image"}]}]})");
    ASSERT_TRUE(t);
    auto* tile = engine::TemplateLoader::Instantiate(*t);
    ASSERT_TRUE(tile);
    auto* icon = tile->GetComponent<ComponentSpriteScript>();
    // The script sits on the tile, but "#Icon" binds it to the image of the child with that name,
    // so the sprite must appear there and be counted once more, from 1 to 2.
    icon->SetUrl(Url("coin"));
    EXPECT_EQ(tile->Find("Icon")->GetComponent<engine::ui::Image>()->sprite(), coin);
    EXPECT_EQ(Count(coin), 2);
}

}  // namespace
