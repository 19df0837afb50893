// The frame cycler of the ambient animations: its timing, still pictures, resuming after a pause, and the
// one reference it holds to the frames of the bundle loader.
#include "AmbientFixture.hpp"
#include "base/base/BaseFrameAnimationScript.hpp"
#include "engine/ui/Image.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class FrameAnimationTest : public AmbientFixture {
protected:
    // The script and the image sit on the same object, so the tests read the script's effect from
    // the image. One frame runs before a test begins to use them.
    void SetUp() override {
        AmbientFixture::SetUp();
        object = engine::SceneObject::Create("Frames");
        image = object->AddComponent<engine::ui::Image>();
        frames = object->AddComponent<BaseFrameAnimationScript>();
        Frame();
    }
    // The name of the sprite shown, "" for none.
    std::string Shown() const { return image->enabled() && image->sprite() ? image->sprite()->name : ""; }

    // Plain pointers into the scene, which owns the objects; once a test destroys the object, the
    // other two must not be used either.
    engine::SceneObject* object = nullptr;
    engine::ui::Image* image = nullptr;
    BaseFrameAnimationScript* frames = nullptr;
};

// Sample 8, at 2.0 s, is f0 again and sample 16, at 4.0 s, is f1. The returning f0 therefore lasts
// circleDelay alone, not circleDelay plus timeDelta.
TEST_F(FrameAnimationTest, CyclesFramesAndHoldsTheFirstDuringThePauseAfterEachCycle) {
    frames->timeDelta = 0.5f;
    frames->circleDelay = 2.0f;
    frames->SetSprites(Frames(4));
    // each 0.25 s: f0 f1 f2 f3 for 0.5 s each, then f0 for 2 s, then f1 ...
    const std::vector<std::string> expected = {"f0", "f0", "f1", "f1", "f2", "f2", "f3", "f3", "f0", "f0",
                                               "f0", "f0", "f0", "f0", "f0", "f0", "f1", "f1", "f2"};
    std::vector<std::string> seen;
    for (size_t i = 0; i < expected.size(); ++i) {
        // Reading comes before advancing, so the first sample is taken at 0 s. A step of 0.25 is
        // exact in binary, so the changes fall on the expected samples without rounding drift.
        seen.push_back(Shown());
        Frame(0.25);
    }
    EXPECT_EQ(seen, expected);
}

TEST_F(FrameAnimationTest, OneFrameIsAStillPictureAndNoFramesShowNothing) {
    frames->SetSprites(Frames(1));
    EXPECT_EQ(Shown(), "f0");
    EXPECT_FALSE(frames->IsAnimating());

    // A running cycle comes first, so that the empty set has something to stop and a picture to
    // take away.
    frames->SetSprites(Frames(3));
    EXPECT_TRUE(frames->IsAnimating());
    frames->SetSprites({});
    EXPECT_EQ(Shown(), "");
    EXPECT_FALSE(image->enabled());
    EXPECT_FALSE(frames->IsAnimating());
    EXPECT_TRUE(frames->animSpritesList().empty());
}

TEST_F(FrameAnimationTest, APauseResumesWithTheNextFrameAndTheSameSetAgainKeepsTheCycle) {
    frames->timeDelta = 0.5f;
    auto set = Frames(4);
    // The same sprites are passed again below; a fresh call to Frames would make new ones and so a
    // different set.
    frames->SetSprites(set);
    Frame(0.5);
    ASSERT_EQ(Shown(), "f1");

    object->SetActive(false);
    // These 2 s would be four steps of 0.5 s if the cycle ran while inactive; it must move on by
    // one frame only, and at the moment of reactivation.
    Frame(2.0);
    object->SetActive(true);
    EXPECT_EQ(Shown(), "f2") << "it goes on from the frame after the one shown";

    frames->SetSprites(set);
    EXPECT_EQ(Shown(), "f2") << "switching the same animation on again does not restart it";
    EXPECT_EQ(frames->currentId(), 2);
}

TEST_F(FrameAnimationTest, HoldsOneReferenceToTheLoadersFramesWhileShowingThem) {
    AddLoader();
    auto* other = engine::SceneObject::Create("Other");
    other->AddComponent<engine::ui::Image>();
    auto* second = other->AddComponent<BaseFrameAnimationScript>();
    frames->SetUrl(Url("boat"));
    ASSERT_TRUE(FramesUntil([&] { return frames->animSpritesList().size() == 4; }));
    // This is a copy, so it still names the boat's set after the scripts move on.
    const auto set = frames->animSpritesList();
    // The count may include references held elsewhere, so the test compares differences from this
    // value: plus 1 for the second script, back to it when that script changes sheets, and minus 1
    // when the first is destroyed.
    const int before = loader->arraySpritesCache->ReferenceCount(set);
    ASSERT_GT(before, 0);

    second->SetUrl(Url("boat"));
    ASSERT_EQ(second->animSpritesList(), set) << "the manager answers the cached set at once";
    EXPECT_EQ(loader->arraySpritesCache->ReferenceCount(set), before + 1);

    second->SetUrl(Url("chicken"));  // moving to another set gives the first one back
    ASSERT_TRUE(FramesUntil([&] { return second->animSpritesList().size() == 2; }));
    EXPECT_EQ(loader->arraySpritesCache->ReferenceCount(set), before);

    // Destroying the object must give the reference back without a call to SetSprites or SetUrl.
    engine::Object::Destroy(object);
    Frame();
    EXPECT_EQ(loader->arraySpritesCache->ReferenceCount(set), before - 1);
}

TEST_F(FrameAnimationTest, AMissingSheetEmptiesThePictureWithALogLine) {
    AddLoader();
    // Frames are shown first, so the empty picture at the end is the result of the failed load and
    // not the starting state.
    frames->SetSprites(Frames(2));
    engine::LogCapture log;
    frames->SetUrl(Url("nothing"));
    ASSERT_TRUE(FramesUntil([&] { return log.Contains("No animation frames at"); }));
    EXPECT_EQ(Shown(), "");
    EXPECT_FALSE(frames->IsAnimating());
}

}  // namespace
