// A tiled image repeats its sprite at the sprite's size from the bottom-left corner, cuts the last column
// and row to the rectangle, and falls back to one stretched draw when the tiles would be too many.
#include "engine/ui/Image.hpp"
#include "tests/engine/ui/UiFixture.hpp"

namespace {

class TiledImageTest : public UiFixture {
protected:
    std::vector<engine::NullRenderer::Command> Passes() const {
        std::vector<engine::NullRenderer::Command> out;
        for (const auto& c : renderer->commands()) {
            if (c.texture == texture.get()) {
                out.push_back(c);
            }
        }
        return out;
    }
    std::shared_ptr<engine::Texture> texture = std::make_shared<engine::Texture>(20, 10);
};

TEST_F(TiledImageTest, TilesCoverTheRectangleAtTheSpritesSize) {
    struct Case {
        float width, height, multiplier;
        size_t draws;
    } cases[] = {
        {40, 20, 1, 4},     // exactly 2 x 2
        {50, 25, 1, 9},     // 3 x 3, the last column and row cut
        {10, 5, 1, 1},      // smaller than one tile
        {40, 20, 2, 16},    // a multiplier of 2 halves the tiles
        {4000, 4000, 1, 1}, // 200 x 400 tiles: stretched once instead
    };
    for (const auto& c : cases) {
        auto* image = ImageAt(canvasObject, "Ground", {0, 0, c.width, c.height});
        image->SetSprite(engine::Sprite::FromTexture(texture));
        image->SetType(engine::ui::Image::Type::TILED);
        image->SetPixelsPerUnitMultiplier(c.multiplier);
        Frame();
        const auto passes = Passes();
        EXPECT_EQ(passes.size(), c.draws) << c.width << " x " << c.height << " at " << c.multiplier;
        engine::Object::Destroy(image->gameObject());
        Frame();
    }
}

TEST_F(TiledImageTest, TheTilesCoverTheRectangleOnce) {
    auto* image = ImageAt(canvasObject, "Ground", {0, 0, 30, 15});
    image->SetSprite(engine::Sprite::FromTexture(texture));
    image->SetType(engine::ui::Image::Type::TILED);
    Frame();
    const auto passes = Passes();
    ASSERT_EQ(passes.size(), 4u);
    float total = 0;
    for (const auto& p : passes) {
        total += p.dst.width * p.dst.height;
    }
    EXPECT_NEAR(total, 30.0f * 15.0f, 0.5f) << "the tiles cover the rectangle once";
}

}  // namespace
