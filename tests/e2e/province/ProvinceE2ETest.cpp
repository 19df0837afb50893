// The real client against devserver's province scenario: the province is drawn where the map places its
// objects, a tap on a castle asks for its actions, and the next visit draws the decoration from the cache
// file instead of asking for it again.
#include "core/startup/SCENE.hpp"
#include "core/startup/SceneExtension.hpp"
#include "engine/input/Input.hpp"
#include "engine/world2d/Camera.hpp"
#include "framework/sprites/SpriteRendererAnimationComponent.hpp"
#include "engine/ui/EventSystem.hpp"
#include "framework/popups/PopupParent.hpp"
#include "tests/e2e/E2EClient.hpp"
#include "world/province/ProvinceClickable.hpp"
#include "world/province/ProvinceObjectScript.hpp"
#include "world/province/ProvinceSceneScript.hpp"

namespace {

// Starts the client on a province scenario, takes it from the base into the province, and compares
// what the scene holds with what the server has received. Both tests follow the same order: SetUp
// loads the scenario, StartClient starts the client, and EnterProvince hands back the scene's
// script. The server outlives a StopClient and StartClient pair, so its message counts add up over
// both visits.
class ProvinceE2ETest : public e2e::ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        StartWithBuiltBundles("province-world.json");
    }
    // From the base into the province, until it reports itself ready.
    ProvinceSceneScript* EnterProvince() {
        // ASSERT macros need a function that returns void, so failures here are recorded with
        // ADD_FAILURE and a null is returned. Callers must check for it before using the pointer.
        if (!InReadyBase()) {
            ADD_FAILURE() << "never reached the base";
            return nullptr;
        }
        SceneExtension::Load(SCENE::PROVINCE());
        // Ready() takes no scene argument, so it is polled only after the active scene is the
        // province. Asked earlier, its answer would not be tied to this scene.
        if (!InScene("Province") || !RunUntil([] { return SCENE::Ready(); })) {
            ADD_FAILURE() << "the province never became ready";
            return nullptr;
        }
        return ProvinceSceneScript::instance;
    }
};

TEST_F(ProvinceE2ETest, TheProvinceIsDrawnWithItsSeededShiftsAndATapOnACastleAsksForItsActions) {
    StartClient();
    auto* province = EnterProvince();
    ASSERT_NE(province, nullptr);
    EXPECT_EQ(province->GetParentContainerSize(), (engine::Vec2{3000, 3000}));
    struct Placed {
        std::int64_t id;
        engine::Vec2 at;
    };
    // shifts worked out by hand for province 4217 at 150 pixels per point; the others' seeds wrap below 0
    for (const Placed& p : {Placed{101, {1500, 1350}}, Placed{104, {2386, 887}}, Placed{302, {1056, 588}},
                            Placed{303, {2563, 1817}}, Placed{102, {900, 2100}}}) {
        auto* object = province->GetMapObject(p.id);
        ASSERT_NE(object, nullptr) << p.id;
        // The expected positions of 101 and 102 are whole multiples of 150 (10 by 9 and 6 by 14
        // points). Those of 104, 302 and 303 are not, so a missing or different shift shows there.
        EXPECT_EQ(object->GetObjectLocalPosition(), p.at) << p.id;
    }
    EXPECT_EQ(Count(7, 7001), 1u) << "no cache yet: the decoration was asked for";
    EXPECT_GT(province->environmentObjectCount(), 0u);
    EXPECT_EQ(Count(7, 7012), 1u);

    auto* castle = province->GetMapObject(101);
    ProvinceClickable* clickable = nullptr;
    // The animation list may still be empty, its first entry null or the collider too small, so
    // every frame looks again. The lambda leaves the component it found in `clickable` for the tap
    // below.
    ASSERT_TRUE(RunUntil([&] {
        clickable = castle->armyAnimations.empty() || !castle->armyAnimations[0]
                        ? nullptr
                        : castle->armyAnimations[0]->gameObject()->GetComponent<ProvinceClickable>();
        return clickable && clickable->col && clickable->col->size().x >= ProvinceClickable::MIN_COLLIDER_SIZE;
    })) << "the castle's touch area was never sized";
    // Waits until no popup is up, so that the click is not made over one.
    ASSERT_TRUE(RunUntil([] { return PopupParent::Current() == nullptr || PopupParent::Current()->IsEmpty(); }));
    const auto* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    // The click enters through the input system at the castle's screen position, so the test
    // covers hit detection as well as the castle's own reaction.
    engine::Input::InjectClick(camera->WorldToScreenPoint(clickable->gameObject()->transform().position()).xy());
    ASSERT_TRUE(RunUntil([&] { return Count(7, 7002) == 1; }, 5.0))
        << "the tap did not ask for the castle's actions; selected: "
        << (engine::ui::EventSystem::currentSelectedGameObject()
                ? engine::ui::EventSystem::currentSelectedGameObject()->Path()
                : std::string("none"));
    EXPECT_EQ(Received(7, 7002).front(), "101");
}

TEST_F(ProvinceE2ETest, TheNextVisitDrawsTheDecorationFromTheCacheFile) {
    StartClient();
    auto* province = EnterProvince();
    ASSERT_NE(province, nullptr);
    const size_t drawn = province->environmentObjectCount();
    StopClient();
    ASSERT_TRUE(e2e::fs::exists(root / "data" / "ProvinceData.json"));

    StartClient();
    province = EnterProvince();
    ASSERT_NE(province, nullptr);
    // Two of these requests show that the second visit did reach the server. The single 7001 below
    // is therefore the first visit's.
    EXPECT_EQ(Count(7, 7000), 2u);
    EXPECT_EQ(Count(7, 7001), 1u) << "the second visit asked for the decoration again";
    EXPECT_EQ(province->environmentObjectCount(), drawn);
}

}  // namespace
