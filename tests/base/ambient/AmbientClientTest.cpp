// The real client against devserver's start-up scenario, which names the ambient animations' frames: the
// boat sails as soon as they arrive, the warehouse's chickens and the wall's soldiers cycle the frames of
// the common bundle, the clouds drift, the portal glows and the idle town hall's labels float, and none of
// it hides the buildings.
#include "base/base/BaseBuildingCellScript.hpp"
#include "base/base/BaseBuildingIdleAnimationScript.hpp"
#include "base/base/BaseScript.hpp"
#include "base/base/BaseSpriteAnimationsController.hpp"
#include "engine/ui/Image.hpp"
#include "framework/sprites/SpriteAnimationComponent.hpp"
#include "tests/e2e/E2EClient.hpp"

#include <set>
#include <string>
#include <vector>

namespace {

class AmbientClientTest : public e2e::ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        StartWithBuiltBundles();
    }

    // Every frame object of the kind cycles frames of the sheet named.
    static bool Cycling(const BaseSpriteAnimationsController& controller, BASE_ANIM_TYPE type,
                        const std::string& sheet) {
        const auto& anim = controller.animationsDictionary.at(type);
        auto* parent = anim.animParentGO.Get();
        if (parent == nullptr || !parent->activeInHierarchy()) {
            return false;
        }
        for (auto* child : parent->children()) {
            auto* frames = child->GetComponent<SpriteAnimationComponent>();
            if (frames == nullptr || frames->animSpritesList().size() != 4 || !frames->IsAnimating() ||
                frames->animSpritesList().front()->name != sheet + "_0") {
                return false;
            }
        }
        return true;
    }
};

TEST_F(AmbientClientTest, TheBaseComesAliveAndStillShowsItsBuildings) {
    StartClient();
    ASSERT_TRUE(InScene("Base"));
    auto* controller = Find<BaseSpriteAnimationsController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Cycling(*controller, BASE_ANIM_TYPE::BOAT, "ambient_boat"); }))
        << "the boat never sailed";
    ASSERT_TRUE(RunUntil([&] {
        return Cycling(*controller, BASE_ANIM_TYPE::CHICKEN, "ambient_chicken") &&
               Cycling(*controller, BASE_ANIM_TYPE::WALL_UNITS_FRONT, "ambient_wall_unit") &&
               Cycling(*controller, BASE_ANIM_TYPE::WALL_UNITS_BACK, "ambient_wall_unit");
    })) << "the warehouse's and the wall's animations did not run";
    EXPECT_FALSE(
        controller->animationsDictionary.at(BASE_ANIM_TYPE::ARMY_TRAINING).animParentGO->activeSelf())
        << "no cell trains units";

    // the addresses were asked for once, before the base
    std::vector<int> order;
    for (const auto& entry : server->ReceivedEnvelopes()) {
        if (entry.envelope.command == 1032 || entry.envelope.command == 2000) {
            order.push_back(entry.envelope.command);
        }
    }
    EXPECT_EQ(order, (std::vector<int>{1032, 2000}));

    auto* boat = controller->animationsDictionary.at(BASE_ANIM_TYPE::BOAT).animParentGO->GetChild(0);
    auto* cloud = controller->gameObject()->Find("Clouds/Cloud0");
    auto* glow = controller->gameObject()->Find("Ambient/Portal/Glow");
    ASSERT_NE(cloud, nullptr);
    ASSERT_NE(glow, nullptr);
    std::set<std::string> boatFrames;
    std::set<int> glowLevels;
    const float cloudFrom = cloud->transform().localPosition.x;
    RunUntil(
        [&] {
            boatFrames.insert(boat->GetComponent<engine::ui::Image>()->sprite()->name);
            glowLevels.insert(
                static_cast<int>(glow->GetComponent<engine::ui::Image>()->color().a * 100 + 0.5f));
            return false;
        },
        1.5);
    EXPECT_GE(boatFrames.size(), 3u) << "the boat's frames change";
    EXPECT_GT(glowLevels.size(), 10u) << "the portal glows";
    EXPECT_GT(cloud->transform().localPosition.x, cloudFrom) << "the cloud drifts to the right";

    auto* base = Find<Base::BaseScript>();
    ASSERT_NE(base, nullptr);
    auto* idle = base->cells.at(0)->buildingState.second.Get();
    ASSERT_NE(idle, nullptr) << "the town hall is idle";
    auto* labels = idle->GetComponent<BaseBuildingIdleAnimationScript>();
    ASSERT_NE(labels, nullptr);
    EXPECT_GT(labels->uguis.at(0)->color().a, 0.0f) << "its first label floats";

    ASSERT_TRUE(InReadyBase());
    auto frame = Screenshot("ambient.png", "AMBIENT_E2E_SCREENSHOT");
    ASSERT_NE(frame, nullptr);
    // the same buildings as without the animations
    ExpectBuildingsDrawn(*frame);
    // and the ambient life: the boat's hull, the chickens' white, the portal's stone, the clouds
    EXPECT_GT(e2e::CountPixels(*frame, e2e::Exactly(0x7A, 0x4A, 0x2A)), 40) << "no boat";
    EXPECT_GT(e2e::CountPixels(*frame, e2e::Exactly(0xF4, 0xF0, 0xE0)), 40) << "no chickens";
    EXPECT_GT(e2e::CountPixels(*frame, e2e::Exactly(0x3C, 0x2A, 0x5A)), 300) << "no portal";
    EXPECT_GT(e2e::CountPixels(*frame, e2e::Exactly(0xF0, 0xF4, 0xFA)), 2000) << "no clouds";
}

}  // namespace
