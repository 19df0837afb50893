/*
 * Builds small canvas trees, runs a frame and checks that drawing and pointer hits agree on which
 * canvas is on top. The sorting layer decides first and the order number only within a layer, and
 * a later draw covers an earlier one. The checks read two sides of the same frame: the tints the
 * renderer recorded and the object a raycast finds at a point. The layer list is static state, so
 * it is extended before a test and put back afterwards.
 */
#include "UiFixture.hpp"

#include "engine/ui/CanvasSystem.hpp"
#include "engine/world2d/Camera.hpp"
#include "engine/world2d/SortingLayers.hpp"

#include <string>
#include <vector>

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using engine::ui::CanvasSystem;

namespace {

class CanvasSortingTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::SortingLayers::SetLayers({"Default", "Menus"});
    }
    void TearDown() override {
        UiFixture::TearDown();
        // The list outlives the fixture, so without this a later test in the same process would
        // still find "Menus".
        engine::SortingLayers::SetLayers({"Default"});
    }
    engine::ui::Canvas* CanvasWith(const char* name, const char* layer, int order, Color color) {
        auto* o = SceneObject::Create(name);
        auto* c = o->AddComponent<engine::ui::Canvas>();
        c->SetSortingLayerName(layer);
        c->SetSortingOrder(order);
        // The image is named after its canvas, which is what HitName reports. Canvases made here
        // cover the same square, so only sorting decides which one is hit.
        ImageAt(o, (std::string(name) + "Image").c_str(), {100, 100, 200, 200})->SetColor(color);
        return c;
    }
    std::string HitName(Vec2 p) {
        SceneObject* o = CanvasSystem::Raycast(p).object;
        // A miss gives an empty string, so a failed hit shows up as a readable mismatch.
        return o ? o->name() : "";
    }
    // Tints of the quads drawn this frame, in order.
    std::vector<Color> Drawn() {
        std::vector<Color> out;
        for (const auto& c : renderer->commands()) {
            out.push_back(c.tint);
        }
        return out;
    }
};

const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};

TEST_F(CanvasSortingTest, SortingLayerComesBeforeOrderInDrawingAndHits) {
    // The fixture's own canvas is switched off so that only the canvases made here take part.
    canvasObject->SetActive(false);
    CanvasWith("Menu", "Menus", 0, kRed);
    // Order 50 still loses to order 0, because "Default" is listed before "Menus".
    CanvasWith("High", "Default", 50, kBlue);
    Frame();
    EXPECT_EQ(Drawn(), (std::vector<Color>{kBlue, kRed}));
    EXPECT_EQ(HitName({150, 150}), "MenuImage");
}

TEST_F(CanvasSortingTest, CanvasWithoutRaycasterLetsPointersThrough) {
    canvasObject->SetActive(false);
    auto* top = CanvasWith("Top", "Menus", 0, kRed);
    CanvasWith("Below", "Default", 0, kBlue);
    top->SetRaycasterEnabled(false);
    Frame();
    EXPECT_EQ(HitName({150, 150}), "BelowImage");
    EXPECT_EQ(Drawn().size(), 2u);  // still drawn
}

TEST_F(CanvasSortingTest, NestedWorldCanvasDrawsOnItsOwnLayerAndTakesHits) {
    canvasObject->SetActive(false);
    // camera: one world unit per pixel, world (0, 0) at the screen's centre (400, 300)
    auto* cameraObject = SceneObject::Create("Camera");
    cameraObject->transform().localPosition = {0, 0, -10};
    cameraObject->AddComponent<engine::Camera>()->SetOrthographicSize(300);
    auto* world = SceneObject::Create("World");
    world->AddComponent<engine::ui::Canvas>()->SetRenderMode(engine::ui::Canvas::RenderMode::WORLD_SPACE);
    engine::ui::RectTransform::Of(world)->SetSizeDelta({400, 400});
    ImageAt(world, "Ground", {0, 0, 400, 400})->SetColor(kBlue);
    auto* menu = Rect(world, "Menu", {100, 100, 100, 100})->gameObject();
    auto* nested = menu->AddComponent<engine::ui::Canvas>();
    nested->SetOverrideSorting(true);
    nested->SetSortingLayerName("Menus");
    ImageAt(menu, "MenuImage", {0, 0, 100, 100})->SetColor(kRed);
    // the nested canvas is a later sibling of nothing: put it under the ground in the hierarchy
    menu->SetAsFirstSibling();
    Frame();
    // the world canvas's rect is centred on world (0, 0): its bottom-left corner is at screen (200, 100)
    auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 3u);  // the camera's background first
    drawn.erase(drawn.begin());
    EXPECT_EQ(drawn, (std::vector<Color>{kBlue, kRed}));
    // Canvas point (150, 150) lies in the menu's square from 100 to 200, so both images contain
    // it; (50, 50) lies in the ground alone.
    EXPECT_EQ(HitName({200 + 150, 100 + 150}), "MenuImage");
    EXPECT_EQ(HitName({200 + 50, 100 + 50}), "Ground");
}

}  // namespace
