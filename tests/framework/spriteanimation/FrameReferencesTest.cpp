// The references the frame animations hold in the bundle loader's caches: one per frame set (sheets) or
// still sprite while they show it, moved when the frames change, kept while a still frame of the set shows,
// and given back when the component goes.
#include "SpriteAnimationFixture.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs on the UI component with the loader present. In these tests a set's count is 1 for the load
// itself plus 1 for each component that holds it, so a count back at 1 means that no component
// does.
class FrameReferencesTest : public AnimationTest<SpriteAnimationComponent> {
protected:
    void SetUp() override {
        AnimationTest::SetUp();
        AddLoader();
    }
    // The set at url, loaded once by the sheet manager (count 1, as a first load leaves it).
    Sprites Loaded(const std::string& asset) {
        Sprites loaded;
        arrays->GetAssetArray(AnimUrl(asset), [&](Sprites sprites) { loaded = std::move(sprites); });
        // The answer may arrive in a later frame, so frames run until the callback has filled
        // loaded.
        EXPECT_TRUE(FramesUntil([&] { return !loaded.empty(); }));
        return loaded;
    }
};

TEST_F(FrameReferencesTest, HoldsOneReferenceToTheSetItCyclesAndMovesItWithTheFrames) {
    const auto boat = Loaded("boat");
    const auto chicken = Loaded("chicken");
    ASSERT_EQ(SetCount(boat), 1);

    anim->SetUrl(AnimUrl("boat"));
    ASSERT_EQ(anim->animSpritesList(), boat) << "the manager answers the cached set at once";
    EXPECT_EQ(SetCount(boat), 2);
    anim->SetUrl(AnimUrl("boat"));
    EXPECT_EQ(SetCount(boat), 2) << "the same set again leaves its count";

    auto* second = std::get<2>(Make("Second"));
    second->SetUrl(AnimUrl("boat"));
    // The load, anim and second hold one reference each.
    EXPECT_EQ(SetCount(boat), 3);
    second->SetUrl(AnimUrl("chicken"));
    EXPECT_EQ(SetCount(boat), 2) << "moving to another set gives the first one back";
    EXPECT_EQ(SetCount(chicken), 2);

    anim->SetSprites(Frames(3));  // frames nobody counts
    EXPECT_EQ(SetCount(boat), 1);
    // anim holds no counted set by now, so emptying it must release nothing. Destroying second
    // then takes chicken from 2 to 1, and boat stays at 1.
    anim->SetSprites({});
    engine::Object::Destroy(second->gameObject());
    Frame();
    EXPECT_EQ(SetCount(chicken), 1);
    EXPECT_EQ(SetCount(boat), 1) << "nothing released twice";
}

TEST_F(FrameReferencesTest, AStillFrameOfTheSetKeepsTheSetHeldUntilSomethingElseShows) {
    const auto boat = Loaded("boat");
    const auto one = Loaded("one");
    anim->SetUrl(AnimUrl("one"));
    EXPECT_EQ(anim->GetSprite(), one.front()) << "a one-frame sheet is a still picture";
    EXPECT_EQ(SetCount(one), 2) << "and its set is held while it shows";

    anim->SetUrl(AnimUrl("boat"));
    EXPECT_EQ(SetCount(one), 1);
    // The cycle ends and the list empties, but boat's first frame is still on screen. The
    // reference follows the picture and not the list, so it is given back when SetSingleSprite
    // shows a frame from elsewhere.
    anim->DisableAvatarAnimation();
    EXPECT_EQ(anim->GetSprite(), boat.front());
    EXPECT_EQ(SetCount(boat), 2) << "the first frame still shows, so its set stays held";

    anim->SetSingleSprite(Frames(1).front());
    EXPECT_EQ(SetCount(boat), 1);
    // Nothing is held any more, so clearing the picture must not take away the load's own count.
    anim->SetSprite(nullptr);
    EXPECT_EQ(SetCount(boat), 1);
}

TEST_F(FrameReferencesTest, TakingAnotherAnimationsFramesTakesItsOwnReference) {
    const auto boat = Loaded("boat");
    auto [otherObject, otherImage, other] = Make("Other");
    (void)otherImage;
    other->timeDelta = 0.5f;
    other->SetUrl(AnimUrl("boat"));
    // Loaded has cached boat, so other got its frames within SetUrl and they can be taken without
    // running a frame first. The count of 3 is the load, other and anim; the two Destroy calls
    // below bring it to 2 and then 1.
    anim->SetFromAnother(*other);
    EXPECT_EQ(anim->animSpritesList(), boat);
    EXPECT_EQ(anim->GetCurrentDelay(), 0.5f);
    EXPECT_TRUE(anim->IsAnimating());
    EXPECT_EQ(SetCount(boat), 3);

    engine::Object::Destroy(otherObject);
    Frame();
    EXPECT_EQ(SetCount(boat), 2) << "the set stays held while this one shows it";
    engine::Object::Destroy(object);
    Frame();
    EXPECT_EQ(SetCount(boat), 1);
}

TEST_F(FrameReferencesTest, DestroyingTheComponentGivesBackTheSetAndTheStillSprite) {
    const auto boat = Loaded("boat");
    anim->SetUrl(AnimUrl("boat"));
    ASSERT_EQ(SetCount(boat), 2);
    engine::Object::Destroy(object);
    Frame();
    EXPECT_EQ(SetCount(boat), 1);

    // a renderer showing a single sprite answered by the atlas manager as a one-element set
    auto* renderer = engine::SceneObject::Create("Renderer");
    renderer->AddComponent<engine::SpriteRenderer>();
    auto* walker = renderer->AddComponent<SpriteRendererAnimationComponent>();
    walker->SetUrl(AnimUrl("still"));
    ASSERT_TRUE(FramesUntil([&] { return walker->GetSprite() != nullptr; }));
    const auto still = walker->GetSprite();
    // One count is left by the load and one is the walker's own, as the drop to 1 below shows once
    // the walker moves on.
    EXPECT_EQ(SpriteCount(still), 2);
    walker->SetUrl(AnimUrl("atlas:walk"));
    ASSERT_TRUE(FramesUntil([&] { return walker->animSpritesList().size() == 4; }));
    EXPECT_EQ(SpriteCount(still), 1) << "the still sprite is given back once the cycle replaces it";
    // The sprite is cached this time, so the reference is taken before SetUrl returns and no frame
    // is needed.
    walker->SetUrl(AnimUrl("still"));
    EXPECT_EQ(SpriteCount(still), 2);

    engine::LogCapture log;
    // The loader goes before the renderer on purpose. The walker still holds its sprite, and with
    // no manager left to give it back to, its end must come down to the warning.
    engine::Object::Destroy(loaderObject);
    Frame();
    engine::Object::Destroy(renderer);
    Frame();
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::WARNING, "Can`t unload sprites: AssetBundleManager.Instance == null"));
}

}  // namespace
