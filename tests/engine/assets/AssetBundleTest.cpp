/*
 * Builds bundles in memory with AssetBundleWriter, opens them with AssetBundle and checks what
 * comes back, both for sound content and for broken content. Tests on AssetBundleTest share one
 * sample bundle opened in SetUp; the others write their own bytes and open those. Damage is
 * expected to stay local: an unreadable manifest refuses the whole bundle, while a bad picture,
 * material or missing description costs that asset alone. Failures are judged by the null or empty
 * result and by the captured log. The last test runs the real packing script and reads its output.
 */
#include "AssetsFixture.hpp"
#include "engine/assets/AssetBundle.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/Material.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/Template.hpp"
#include "engine/templates/TemplateLoader.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UiComponentTypes.hpp"

using engine::AssetBundle;
using engine::AssetKind;

namespace {

// Opens the sample bundle afresh for each test, as version 3 under the name "ui".
class AssetBundleTest : public AssetsFixture {
protected:
    void SetUp() override {
        AssetsFixture::SetUp();
        bundle = AssetBundle::Open(SampleBundle("ui", 3), "ui");
        ASSERT_TRUE(bundle);
    }
    std::shared_ptr<AssetBundle> bundle;
};

TEST_F(AssetBundleTest, ManifestNamesVersionAndKinds) {
    EXPECT_EQ(bundle->name(), "ui");
    EXPECT_EQ(bundle->version(), 3u);
    EXPECT_EQ(bundle->KindOf("dot"), AssetKind::SPRITE);
    EXPECT_EQ(bundle->KindOf("icons"), AssetKind::SPRITE_SHEET);
    EXPECT_EQ(bundle->KindOf("flags"), AssetKind::ATLAS);
    EXPECT_EQ(bundle->KindOf("Card"), AssetKind::TEMPLATE);
    EXPECT_EQ(bundle->KindOf("click"), AssetKind::SOUND);
    EXPECT_FALSE(bundle->Contains("sword"));  // a slice, not an asset of its own
}

TEST_F(AssetBundleTest, SpritesSheetsAndAtlases) {
    auto dot = bundle->LoadSprite("dot");
    ASSERT_TRUE(dot && dot->texture);
    EXPECT_EQ(dot->size(), (engine::Vec2{4, 4}));
    EXPECT_EQ(dot->texture->GetPixel(1, 1), (engine::Color32{255, 0, 0, 255}));
    EXPECT_EQ(bundle->LoadSprite("dot"), dot) << "a sprite still in use is shared";

    // Slices can be loaded by their own name, although Contains does not list them as assets.
    auto shield = bundle->LoadSprite("shield");
    ASSERT_TRUE(shield);
    // The shield is the right half of the 8 x 4 picture. Its pivot and border come from its own
    // entry, its 50 pixels per unit from the sheet as a whole.
    EXPECT_EQ(shield->rect, (engine::Rect{4, 0, 4, 4}));
    EXPECT_EQ(shield->pivot, (engine::Vec2{0, 1}));
    EXPECT_FLOAT_EQ(shield->pixelsPerUnit, 50.0f);
    EXPECT_FLOAT_EQ(shield->borderTop, 1.0f);

    const auto sheet = bundle->LoadSprites("icons");
    ASSERT_EQ(sheet.size(), 2u);
    EXPECT_EQ(sheet[0]->name, "sword");
    // Slices come in the order of the description, and the shield is the same object as the one
    // loaded by name above, which is still held.
    EXPECT_EQ(sheet[1], shield);
    EXPECT_EQ(sheet[0]->texture, shield->texture) << "slices share their sheet's texture";
    // Asking for a sheet as if it were a single sprite gives its first slice.
    EXPECT_EQ(bundle->LoadSprite("icons")->name, "sword");

    auto atlas = bundle->LoadAtlas("flags");
    ASSERT_TRUE(atlas);
    ASSERT_EQ(atlas->sprites.size(), 2u);
    // "a" stands second in the description, at x = 4, so this shows a lookup by name and not by
    // position.
    EXPECT_EQ(atlas->GetSprite("a")->rect.x, 4.0f);
    // A sheet is not accepted as an atlas, although both are a picture with named slices.
    EXPECT_EQ(bundle->LoadAtlas("icons"), nullptr);
    EXPECT_EQ(bundle->LoadSprite("nope"), nullptr);
    EXPECT_TRUE(bundle->LoadSprites("nope").empty());
}

TEST_F(AssetBundleTest, TemplatesSoundsAndTexts) {
    auto card = bundle->LoadTemplate("Card");
    ASSERT_TRUE(card);
    // The template holds on to the bundle it came from.
    EXPECT_EQ(card->source().get(), bundle.get());
    EXPECT_EQ(bundle->LoadTemplate("Card"), card);
    auto clip = bundle->LoadSoundClip("click");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->format, "wav");
    // The sample's sound is just the four letters RIFF, so loading must pass the bytes on without
    // decoding them.
    EXPECT_EQ(clip->data.size(), 4u);
    EXPECT_EQ(bundle->LoadText("English"), "hello");
}

struct BrokenBundle {
    const char* label;
    std::vector<uint8_t> bytes;
    const char* expected;
};

TEST_F(AssetsFixture, BrokenBundlesAreRefusedWithOneLine) {
    std::vector<uint8_t> badManifest;
    {
        engine::AssetBundleWriter w("x", 1);
        // The archive itself stays valid; its manifest is JSON cut off after three characters.
        // This tells a bad manifest apart from a bad zip.
        w.AddFile("manifest.json", {'{', '"', 'n'});  // replaces the real one
        badManifest = w.Build();
    }
    // Input with no bytes counts as an archive without entries, so it is reported as lacking a
    // manifest and not as something other than a zip.
    const BrokenBundle cases[] = {
        {"empty", {}, "has no manifest.json"},
        {"garbage", {'n', 'o', 't', ' ', 'z', 'i', 'p'}, "is not a zip archive"},
        {"bad_manifest", badManifest, "manifest.json does not read"},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so the count of one line covers that case alone.
        engine::LogCapture log;
        EXPECT_EQ(AssetBundle::Open(c.bytes, c.label), nullptr) << c.label;
        ASSERT_EQ(log.Lines().size(), 1u) << c.label;
        EXPECT_TRUE(log.Contains(c.expected)) << c.label << ": " << log.Lines()[0].text;
    }
}

// A picture whose header announces 16384 x 16384 pixels (1 GB as RGBA) in a bundle of a few hundred bytes.
TEST_F(AssetsFixture, AnImageAboveThePixelBudgetCostsThatSpriteOnly) {
    std::vector<uint8_t> huge = Png(4, 4, {1, 2, 3, 255});
    const uint8_t side[4] = {0, 0, 0x40, 0};  // 16384, big-endian, over the width and the height
    // A PNG starts with an 8-byte signature, then the header chunk's 4-byte length and 4-byte
    // type. The width is therefore at byte 16 and the height at byte 20. The chunk's checksum is
    // not redone, and the log must still give the budget as the reason.
    std::copy(side, side + 4, huge.begin() + 16);
    std::copy(side, side + 4, huge.begin() + 20);
    engine::AssetBundleWriter writer("ui", 1);
    writer.AddSprite("Big", huge);
    writer.AddSprite("dot", Png(4, 4, {1, 2, 3, 255}));
    auto bundle = AssetBundle::Open(writer.Build(), "http://host/Android/ui");
    ASSERT_TRUE(bundle);
    engine::LogCapture log;
    EXPECT_EQ(bundle->LoadSprite("Big"), nullptr);
    EXPECT_TRUE(bundle->LoadSprites("Big").empty());
    // Errors name an asset as the label given to Open, then "#", then the asset's name.
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "http://host/Android/ui#Big"));
    EXPECT_TRUE(log.Contains("above the budget"));
    EXPECT_TRUE(bundle->LoadSprite("dot"));
}

// Materials: read once and shared, their texture a sprite of the same bundle, bound by a template's field.
std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST_F(AssetsFixture, AMaterialIsSharedAndBoundByName) {
    engine::AssetBundleWriter writer("ui", 1);
    writer.AddSprite("track", Png(2, 2, {200, 200, 0, 255}));
    writer.AddAsset("trackYellow", AssetKind::MATERIAL, "materials/trackYellow.json",
                    Bytes(R"({"color": [1, 0.8, 0, 1], "texture": "track", "floats": {"_GrayscaleAmount": 0.5}})"));
    writer.AddAsset("broken", AssetKind::MATERIAL, "materials/broken.json", Bytes(R"({"color": "red"})"));
    writer.AddTemplate("Grey", R"({"name": "Grey", "rect": {}, "components": [
        {"type": "UI::Image", "material": "trackYellow"}]})");
    writer.AddTemplate("Missing", R"({"name": "Missing", "rect": {}, "components": [
        {"type": "UI::Image", "material": "noSuchMaterial"}]})");
    auto bundle = AssetBundle::Open(writer.Build(), "ui");
    ASSERT_TRUE(bundle);
    const auto material = bundle->LoadMaterial("trackYellow");
    ASSERT_TRUE(material);
    EXPECT_EQ(bundle->LoadMaterial("trackYellow"), material) << "one copy while it is held";
    EXPECT_FLOAT_EQ(material->color().g, 0.8f);
    EXPECT_FLOAT_EQ(material->grayscaleAmount(), 0.5f);
    ASSERT_TRUE(material->mainTexture());
    EXPECT_EQ(material->mainTexture()->width(), 2);
    EXPECT_EQ(bundle->LoadMaterial("track"), nullptr) << "a sprite is not a material";

    engine::LogCapture log;
    EXPECT_EQ(bundle->LoadMaterial("broken"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "ui#broken"));

    // Component types must be registered before a template that uses UI::Image is instantiated.
    engine::ui::UiComponentTypes::Register();
    auto* object = engine::TemplateLoader::Instantiate(*bundle->LoadTemplate("Grey"), nullptr);
    ASSERT_NE(object, nullptr);
    // The image holds the very object loaded above, since that one is still in use.
    EXPECT_EQ(object->GetComponent<engine::ui::Image>()->material(), material);
    // The template itself loads; the unknown material comes to light when its fields are bound,
    // and then no object is returned.
    EXPECT_EQ(engine::TemplateLoader::Instantiate(*bundle->LoadTemplate("Missing"), nullptr), nullptr);
    EXPECT_TRUE(log.Contains("no material \"noSuchMaterial\""));
}

TEST_F(AssetsFixture, AnAssetWithoutItsDescriptionIsSkippedNotTheBundle) {
    engine::AssetBundleWriter writer("ui", 1);
    // AddAsset stores the picture alone, without the slice description that AddSpriteSheet takes
    // along.
    writer.AddAsset("sheet", AssetKind::SPRITE_SHEET, "sprites/sheet.png", Png(2, 2, {}));
    writer.AddSprite("dot", Png(2, 2, {}));
    // Capturing starts before Open, because the skipped asset is reported while the bundle opens.
    engine::LogCapture log;
    auto bundle = AssetBundle::Open(writer.Build(), "ui");
    ASSERT_TRUE(bundle);
    EXPECT_FALSE(bundle->Contains("sheet"));
    EXPECT_TRUE(bundle->LoadSprite("dot"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::WARNING, "sheet"));
}

}  // namespace

namespace {

// The build's packer (assets/PackBundle.cmake) makes bundles this loader reads.
TEST_F(AssetsFixture, TheRepositorysBundleFoldersPackIntoReadableBundles) {
    const auto out = scratch / "Android" / "common";
    // CLIENT_SOURCE_DIR is a string literal that the compiler joins with its neighbours. Output
    // and staging folders both lie under scratch, so TearDown removes them. The test needs cmake
    // on the search path.
    const std::string command =
        "cmake -DSRC=" CLIENT_SOURCE_DIR "/assets/common -DNAME=common -DOUT=" + out.string() +
        " -DSTAGE=" + (scratch / "stage").string() + " -P " CLIENT_SOURCE_DIR "/assets/PackBundle.cmake";
    ASSERT_EQ(std::system(command.c_str()), 0);
    auto bundle = AssetBundle::OpenFile(out);
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->name(), "common");
    EXPECT_EQ(bundle->KindOf("shapes"), AssetKind::SPRITE_SHEET);
    // These checks read the repository's real assets/common folder, so changing the slices of
    // "shapes" or the border of "white" there changes the result here.
    EXPECT_EQ(bundle->LoadSprites("shapes").size(), 4u);
    auto white = bundle->LoadSprite("white");
    ASSERT_TRUE(white && white->texture);
    EXPECT_TRUE(white->hasBorder());
}

}  // namespace
