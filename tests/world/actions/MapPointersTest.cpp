// The castle pointer against a map camera moved by hand, and the shine over a shield dome.
#include "engine/render/Sprite.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/world2d/Camera.hpp"
#include "engine/world2d/SpriteRenderer.hpp"
#include "framework/camera/MainCameraScript.hpp"
#include "framework/sprites/SpriteRendererComponentScript.hpp"
#include "framework/widgets/SingleActionButton.hpp"
#include "tests/world/actions/MapActionsFixture.hpp"
#include "world/actions/ProvinceBasePointerScript.hpp"
#include "world/actions/ProvinceWorldShieldAnimationScript.hpp"
#include "world/province/ProvinceObjectScript.hpp"
#include "world/province/ProvinceSceneScript.hpp"

#include <cmath>

namespace MapActionsTests {
namespace {

using engine::Vec3;

// Places a camera, a castle and a hand-built pointer in a scene, moves them and steps frames to
// see where the pointer's button and arrow end up. The pointer learns of its castle through the
// province scene's onUserCastleDrawn callback, so SetUp runs a frame before it calls that. Each
// test then changes positions first and steps a frame after, since the pointer is updated by
// frames. The shine test uses only the frame stepping and builds its own dome.
class MapPointersTest : public MapActionsFixture {
protected:
    void SetUp() override {
        MapActionsFixture::SetUp();
        cameraObject = engine::SceneObject::Create("MapCamera");
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        auto* script = engine::SceneObject::Create("CameraScript");
        mainCamera = script->AddComponent<MainCameraScript>();
        mainCamera->controlledFromOutside = true;
        mainCamera->mainCamera = camera;
        province = engine::SceneObject::Create("Province")->AddComponent<ProvinceSceneScript>();
        castle = engine::SceneObject::Create("Castle");
        // Straight to the right of a camera at the origin and out of its view, which gives the
        // angle of 0 that the first test expects.
        castle->transform().SetPosition({1000, 0, 0});
        castleScript = castle->AddComponent<ProvinceObjectScript>();

        // The pointer's container, button and arrow are all assigned before the batch ends, so it
        // has them when it works out its limits from the container's size.
        engine::Runtime::BeginActivationBatch();
        auto* container = engine::ui::RectTransform::Of(engine::SceneObject::Create("Pointer"));
        container->SetSizeDelta({400, 200});
        auto* button = engine::ui::RectTransform::Of(engine::SceneObject::Create("Button", container->gameObject()));
        button->SetSizeDelta({60, 60});
        button->gameObject()->AddComponent<SingleActionButton>();
        auto* arrow = engine::ui::RectTransform::Of(engine::SceneObject::Create("Arrow", button->gameObject()));
        pointer = container->gameObject()->AddComponent<ProvinceAnimation::ProvinceBasePointerScript>();
        pointer->mainContainer = container;
        pointer->mainBtnRT = button;
        pointer->arrowContainerRT = arrow;
        engine::Runtime::EndActivationBatch();
        Frame(0.016);
        // the province scene draws the player's castle
        ASSERT_TRUE(province->onUserCastleDrawn);
        province->onUserCastleDrawn(*castleScript);
    }
    // Moves the camera's scene object directly, past MainCameraScript and its limits.
    void MoveCamera(Vec3 to) { cameraObject->transform().SetPosition(to); }
    engine::ui::RectTransform* Button() const { return pointer->mainBtnRT.Get(); }

    engine::SceneObject* cameraObject = nullptr;
    MainCameraScript* mainCamera = nullptr;
    ProvinceSceneScript* province = nullptr;
    engine::SceneObject* castle = nullptr;
    ProvinceObjectScript* castleScript = nullptr;
    ProvinceAnimation::ProvinceBasePointerScript* pointer = nullptr;
};

TEST_F(MapPointersTest, PointerShowsOnlyWhileTheCastleIsOutOfViewAndCreepsTowardIt) {
    // The limits are half the container's size to either side of its centre: 400 by 200 gives 200
    // and 100.
    EXPECT_EQ(pointer->xLimits, (engine::Vec2{-200, 200}));
    EXPECT_EQ(pointer->yLimits, (engine::Vec2{-100, 100}));
    Frame(0.016);
    ASSERT_TRUE(Shown(Button()->gameObject()));
    EXPECT_NEAR(pointer->angle, 0.0F, 1e-3);
    // One frame has run since the castle was drawn, so the button is exactly one step away from
    // the centre.
    const float step = pointer->delta * engine::Time::fixedDeltaTime();
    EXPECT_NEAR(Button()->localPosition().x, step, 1e-4);

    // below the camera: the arrow turns down, the button goes no further than its limits
    castle->transform().SetPosition({0, -1000, 0});
    // A step this large would carry the button far outside the container, so the next position
    // shows the clamp at work.
    pointer->delta = 1e6F;
    Frame(0.016);
    // The direction runs from the button, not from the container's centre: the castle at (0,
    // -1000) less the button at (step, 0) is (-step, -1000). 57.29578 turns radians into degrees.
    EXPECT_NEAR(pointer->arrowContainerRT->localRotation(), std::atan2(-1000.0F, -step) * 57.29578F, 1e-2);
    EXPECT_NEAR(Button()->localPosition().y, -100.0F, 1e-3);

    // the castle in view
    MoveCamera({0, -1000, 0});
    Frame(0.016);
    EXPECT_FALSE(Shown(Button()->gameObject()));

    // a tap brings the camera back to the saved castle position
    MoveCamera({0, 3000, 0});
    // Limits far beyond the saved position keep it from being clamped when the camera goes there.
    mainCamera->xLimit = mainCamera->yLimit = 1e5F;
    mainCamera->SavePosition({0, -1000});
    Frame(0.016);
    ASSERT_TRUE(Shown(Button()->gameObject()));
    Button()->gameObject()->GetComponent<SingleActionButton>()->InvokeAction();
    // No frame is run after the tap, so the camera has to be there at once.
    EXPECT_EQ(mainCamera->GetCameraPosition(), (engine::Vec2{0, -1000}));
}

TEST_F(MapPointersTest, PointerStaysHiddenWithoutACastleToFollow) {
    // The castle itself is still out of view, so it is the missing target that hides the button.
    pointer->SetFollowRT(nullptr);
    Frame(0.016);
    EXPECT_FALSE(Shown(Button()->gameObject()));
}

TEST_F(MapPointersTest, ShieldShineFadesEachFrameInAndOutInTurn) {
    engine::Runtime::BeginActivationBatch();
    auto* dome = engine::SceneObject::Create("Dome");
    auto* renderer = dome->AddComponent<engine::SpriteRenderer>();
    auto* sprite = dome->AddComponent<SpriteRendererComponentScript>();
    auto* shine = dome->AddComponent<ProvinceAnimation::ProvinceWorldShieldAnimationScript>();
    shine->spriteRenderer = sprite;
    // Two sprites are the fewest that show both the move to the next one and the return to the
    // first.
    for (const char* name : {"shine0", "shine1"}) {
        shine->shineSprites.push_back(engine::Sprite::FromTexture(std::make_shared<engine::Texture>(8, 8, name)));
    }
    engine::Runtime::EndActivationBatch();
    // each step of the alpha is the frame's time: up to 1 over about a second, down to 0, then the next
    // sprite of the list
    struct Phase {
        bool rising;
        int frames;
    };
    std::vector<Phase> phases;
    std::vector<std::shared_ptr<engine::Sprite>> shown;
    Frame(1.0 / 60.0);
    float last = renderer->color().a;
    // The shine starts from nearly transparent: after the first frame the alpha is no more than
    // two frames' worth.
    EXPECT_LE(last, 1.0F / 30.0F);
    // 300 frames are five seconds, or about five phases of 60 frames: up, down, up, down, up.
    for (int i = 0; i < 60 * 5; ++i) {
        Frame(1.0 / 60.0);
        const float a = renderer->color().a;
        ASSERT_GE(a, 0.0F);
        ASSERT_LE(a, 1.0F);
        // A frame that leaves the alpha where it was, as may happen at 0 or 1, counts toward
        // neither phase.
        if (a != last) {
            const bool rising = a > last;
            if (phases.empty() || phases.back().rising != rising) {
                phases.push_back({rising, 0});
            }
            ++phases.back().frames;
            // The alpha may move by at most one frame's time, 1/60, with a little room for
            // rounding.
            EXPECT_LE(std::fabs(a - last), 1.0F / 60.0F + 1e-3F) << i;
        }
        if (shown.empty() || shown.back() != renderer->sprite()) {
            shown.push_back(renderer->sprite());
        }
        last = a;
    }
    ASSERT_GE(phases.size(), 4U);
    // Only the first four phases are checked, as the fifth may be cut short by the end of the
    // loop. Even ones rise and odd ones fall, and three frames of slack cover the turning points.
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(phases[i].rising, i % 2 == 0) << i;
        EXPECT_NEAR(phases[i].frames, 60, 3) << i;
    }
    // The sprite changes after a full rise and fall, about every two seconds, so five seconds show
    // the first, the second and the first again.
    EXPECT_EQ(shown, (std::vector<std::shared_ptr<engine::Sprite>>{shine->shineSprites[0], shine->shineSprites[1],
                                                                      shine->shineSprites[0]}));
}

}  // namespace
}  // namespace MapActionsTests
