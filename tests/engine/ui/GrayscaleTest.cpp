// Grey-out of images and labels: the drawn passes at 0, between and at 1, the shared grey copy of a
// texture, and amounts out of range.
#include "engine/render/GrayscaleCache.hpp"
#include "engine/render/Material.hpp"
#include "engine/ui/Label.hpp"
#include "tests/engine/ui/UiFixture.hpp"

#include <limits>

namespace {

// Each test starts with an empty grey cache and a fresh 2 x 1 sprite, then changes amounts, runs a
// frame and looks at the recorded draws. A grey draw is recognised by a texture pointer that
// differs from the original's.
class GrayscaleTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The cache is static, so copies left by an earlier test would upset the size checks.
        engine::GrayscaleCache::Clear();
        texture = std::make_shared<engine::Texture>(2, 1);
        // One opaque red and one half-transparent blue pixel: red tests the brightness, blue tests
        // that alpha survives.
        texture->SetPixel(0, 0, {255, 0, 0, 255});
        texture->SetPixel(1, 0, {0, 0, 255, 128});
        sprite = engine::Sprite::FromTexture(texture);
    }
    // The draws of the frame that use a texture (the picture's passes).
    std::vector<engine::NullRenderer::Command> Passes() const {
        std::vector<engine::NullRenderer::Command> out;
        for (const auto& c : renderer->commands()) {
            if (c.texture != nullptr) {
                out.push_back(c);
            }
        }
        return out;
    }
    std::shared_ptr<engine::Texture> texture;
    std::shared_ptr<engine::Sprite> sprite;
};

TEST_F(GrayscaleTest, ImagePassesFollowTheAmount) {
    auto* image = ImageAt(canvasObject, "Gift", {10, 10, 50, 50});
    image->SetSprite(sprite);
    struct Case {
        float amount;
        size_t passes;
        bool lastIsGrey;
        float lastAlpha;
    };
    // At 0 only the original is drawn. At 0.5 the original comes first and the grey copy goes over
    // it with alpha 0.5. At 1 the grey copy would cover the original completely, so it is drawn
    // alone.
    for (const auto& c : {Case{0.0f, 1, false, 1.0f}, Case{0.5f, 2, true, 0.5f}, Case{1.0f, 1, true, 1.0f}}) {
        image->SetGrayscaleAmount(c.amount);
        Frame();
        const auto passes = Passes();
        ASSERT_EQ(passes.size(), c.passes) << c.amount;
        EXPECT_EQ(passes.back().texture != texture.get(), c.lastIsGrey) << c.amount;
        EXPECT_FLOAT_EQ(passes.back().tint.a, c.lastAlpha) << c.amount;
    }
    // the grey copy keeps alpha and has equal channels of the pixel's brightness
    const auto grey = engine::GrayscaleCache::Get(texture);
    // The loop ended at amount 1, so the last frame's only pass must use the very object the cache
    // hands out.
    EXPECT_EQ(Passes().back().texture, grey.get());
    const engine::Color32 red = grey->GetPixel(0, 0);
    EXPECT_EQ(red.r, red.g);
    EXPECT_EQ(red.g, red.b);
    // With the usual luma weights pure red gives 0.299 * 255 = 76.2; the tolerance allows for
    // rounding.
    EXPECT_NEAR(red.r, 76, 1);
    EXPECT_EQ(grey->GetPixel(1, 0).a, 128);
}

TEST_F(GrayscaleTest, AGreyMaterialGreysEveryGraphicThatCarriesIt) {
    // a grey-out effect copies the material once and moves the amount on the copy for all its graphics
    auto material = std::make_shared<engine::Material>("grey");
    material->SetColor({1.0f, 1.0f, 1.0f, 0.5f});
    auto* a = ImageAt(canvasObject, "A", {0, 0, 10, 10});
    auto* b = ImageAt(canvasObject, "B", {20, 0, 10, 10});
    for (auto* image : {a, b}) {
        image->SetSprite(sprite);
        // Both images hold the same material object, so one later SetFloat reaches both.
        image->SetMaterial(material);
    }
    Frame();
    ASSERT_EQ(Passes().size(), 2u) << "no grey pass at amount 0";
    EXPECT_FLOAT_EQ(Passes()[0].tint.a, 0.5f) << "the material's colour tints";
    material->SetFloat(engine::Material::GRAYSCALE_AMOUNT, 1.0f);
    Frame();
    ASSERT_EQ(Passes().size(), 2u);
    for (const auto& pass : Passes()) {
        EXPECT_NE(pass.texture, texture.get()) << "both drawn grey";
    }
    // Image b now has an amount of its own. With the material back at 0, a draws one coloured pass
    // and b draws a coloured and a grey one, which makes 3.
    b->SetGrayscaleAmount(0.5f);
    material->SetFloat(engine::Material::GRAYSCALE_AMOUNT, 0.0f);
    Frame();
    EXPECT_EQ(Passes().size(), 3u) << "an image's own grey-out stays when the material's goes";
    // NaN fails ordinary comparisons and can slip through a plain clamp, so it is tested apart
    // from 7, which is merely too large.
    material->SetFloat(engine::Material::GRAYSCALE_AMOUNT, std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(material->grayscaleAmount(), 0.0f);
    material->SetFloat(engine::Material::GRAYSCALE_AMOUNT, 7.0f);
    EXPECT_FLOAT_EQ(material->grayscaleAmount(), 1.0f);
}

TEST_F(GrayscaleTest, OneGreyCopyPerTextureKeptWhileItLives) {
    auto* a = ImageAt(canvasObject, "A", {0, 0, 10, 10});
    auto* b = ImageAt(canvasObject, "B", {20, 0, 10, 10});
    a->SetSprite(sprite);
    b->SetSprite(sprite);
    a->SetGrayscaleAmount(1.0f);
    b->SetGrayscaleAmount(1.0f);
    Frame();
    EXPECT_EQ(engine::GrayscaleCache::size(), 1u) << "two images of one texture share its grey copy";
    const auto* before = Passes().back().texture;
    Frame();
    EXPECT_EQ(Passes().back().texture, before) << "not copied again every frame";
    // The texture object stays the same, so its address alone cannot tell the cache that the copy
    // is stale. Green's brightness is about 0.587 * 255 = 150, well away from red's 76.
    texture->SetPixel(0, 0, {0, 255, 0, 255});
    Frame();
    EXPECT_NE(engine::GrayscaleCache::Get(texture)->GetPixel(0, 0).r, 76)
        << "changed pixels are greyed again";
    // The images, the sprite and the fixture all let go of the texture; the cache must not be what
    // keeps it alive.
    a->SetSprite(nullptr);
    b->SetSprite(nullptr);
    sprite.reset();
    texture.reset();
    Frame();
    EXPECT_EQ(engine::GrayscaleCache::size(), 0u) << "a texture that is gone takes its copy with it";
}

TEST_F(GrayscaleTest, LabelsGreyAndAmountsAreClamped) {
    auto* o = Rect(canvasObject, "Text", {0, 0, 200, 40})->gameObject();
    auto* label = o->AddComponent<engine::ui::Label>();
    label->SetText("Gift");
    Frame();
    ASSERT_EQ(Passes().size(), 1u);
    const auto* plain = Passes()[0].texture;
    label->SetGrayscaleAmount(5.0f);
    // The amount is limited when it is set, so 5 reads back as 1 before a frame has run.
    EXPECT_EQ(label->grayscaleAmount(), 1.0f);
    Frame();
    ASSERT_EQ(Passes().size(), 1u);
    EXPECT_NE(Passes()[0].texture, plain) << "fully grey: only the grey copy";
    label->SetGrayscaleAmount(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(label->grayscaleAmount(), 0.0f);
    label->SetGrayscaleAmount(-1.0f);
    EXPECT_EQ(label->grayscaleAmount(), 0.0f);
}

}  // namespace
