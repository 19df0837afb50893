// What both frame animations do alike: the cycle's timing with its pause after each cycle, still pictures
// and empty answers, going on after a pause of the object, keeping the cycle when handed the same frames
// again, dropping answers that something newer overtook, stopping on a still sprite, and a missing graphic.
#include "SpriteAnimationFixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The suite runs once per type in AnimationComponents. Because the base class depends on C,
// inherited members must be reached through this-> and types through TestFixture.
template <class C>
class FrameCyclingTest : public AnimationTest<C> {};
TYPED_TEST_SUITE(FrameCyclingTest, AnimationComponents);

TYPED_TEST(FrameCyclingTest, CyclesFramesAndHoldsTheFirstDuringThePauseAfterEachCycle) {
    TestFixture::Traits::Pace(*this->anim, 0.5f);
    this->anim->circleDelay = 2.0f;
    this->anim->SetSprites(this->Frames(4));
    // each 0.25 s: f0 f1 f2 f3 for 0.5 s each, then f0 for 2 s, then f1 ...
    const std::vector<std::string> expected = {"f0", "f0", "f1", "f1", "f2", "f2", "f3", "f3", "f0", "f0",
                                               "f0", "f0", "f0", "f0", "f0", "f0", "f1", "f1", "f2"};
    // Record notes the picture before it steps, so entry n is what shows at n times 0.25 s: f1
    // from entry 2 (0.5 s), f0 again from entry 8 (2.0 s), f1 from entry 16 (4.0 s). The pause
    // takes the place of f0's usual 0.5 s and is not added to it. These times are exact in binary,
    // so no rounding can shift a change by a step.
    EXPECT_EQ(this->Record(expected.size(), 0.25), expected);
}

TYPED_TEST(FrameCyclingTest, OneFrameIsAStillPictureAndNoFramesShowNothing) {
    int actions = 0;
    this->anim->SetAction([&] { ++actions; });
    this->anim->SetSprites(this->Frames(3));
    ASSERT_TRUE(this->anim->IsAnimating());

    this->anim->SetSprites(this->Frames(1, "still"));
    EXPECT_EQ(this->Shown(), "still0");
    EXPECT_FALSE(this->anim->IsAnimating());
    // A still picture is not kept as a list of one: the list is empty, and the sprite lives in the
    // graphic alone.
    EXPECT_TRUE(this->anim->animSpritesList().empty());
    this->Frame(1.0);
    EXPECT_EQ(this->Shown(), "still0") << "nothing cycles a still picture";

    this->anim->SetSprites(this->Frames(3));
    engine::LogCapture log;
    this->anim->SetSprites({});
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "Error at elements count!"));
    EXPECT_EQ(this->Shown(), "");
    EXPECT_FALSE(this->graphic->enabled());
    EXPECT_FALSE(this->anim->IsAnimating()) << "the old frames must not come back";
    this->Frame(1.0);
    EXPECT_EQ(this->Shown(), "");

    this->anim->SetSprite(nullptr);
    EXPECT_EQ(this->Shown(), "");
    // The five are the SetSprites calls with 3, 1, 3 and 0 frames and the SetSprite(nullptr) call.
    EXPECT_EQ(actions, 5) << "the action runs after every frame set, empty or not";
}

TYPED_TEST(FrameCyclingTest, APauseResumesWithTheNextFrameAndTheSameSetAgainKeepsTheCycle) {
    TestFixture::Traits::Pace(*this->anim, 0.5f);
    // Kept in a variable because Frames makes new sprites on each call, so a second call could not
    // hand over the same set.
    const auto set = this->Frames(4);
    this->anim->SetSprites(set);
    this->Frame(0.5);
    ASSERT_EQ(this->Shown(), "f1");

    this->object->SetActive(false);
    this->Frame(2.0);
    this->object->SetActive(true);
    // The next frame shows within SetActive itself, before a frame has run, and the 2 s spent
    // inactive do not advance the cycle.
    EXPECT_EQ(this->Shown(), "f2") << "it goes on from the frame after the one shown";
    EXPECT_TRUE(this->anim->IsAnimating());

    this->Frame(0.25);
    this->anim->SetSprites(set);
    EXPECT_EQ(this->Shown(), "f2") << "switching the same animation on again does not restart it";
    // The 0.25 s before the repeated set and the 0.25 s here make up f2's 0.5 s. Had the repeat
    // restarted the timer, f2 would still show.
    this->Frame(0.25);
    EXPECT_EQ(this->Shown(), "f3") << "nor does it restart the frame's time";

    const auto other = this->Frames(4, "g");
    this->anim->SetSprites(other);
    EXPECT_EQ(this->Shown(), "g0") << "other frames start at once";
    EXPECT_EQ(this->anim->animSpritesList(), other);
}

TYPED_TEST(FrameCyclingTest, AnAnswerOvertakenByNewerFramesIsDropped) {
    using Traits = typename TestFixture::Traits;
    this->AddLoader();
    // A dropped answer leaves no trace on anim, so this second component serves as the marker: it
    // asks for the same address later, and once its frames are there the earlier answer has come
    // and gone.
    auto* probe = std::get<2>(this->Make("Probe"));
    this->anim->SetUrl(Traits::TwoFrames());
    // Waiting here puts the two-frame set in the cache, which lets the later request for it
    // overtake the four-frame one.
    ASSERT_TRUE(this->FramesUntil([&] { return this->anim->animSpritesList().size() == 2; }));

    this->anim->SetUrl(Traits::FourFrames());  // not cached: answered in a later frame
    this->anim->SetUrl(Traits::TwoFrames());   // cached: answered at once
    ASSERT_EQ(this->anim->animSpritesList().size(), 2u);
    probe->SetUrl(Traits::FourFrames());  // answered after the first request for it
    ASSERT_TRUE(this->FramesUntil([&] { return probe->animSpritesList().size() == 4; }));
    this->Frame();
    EXPECT_EQ(this->anim->animSpritesList().size(), 2u) << "the older request's answer must not win";

    this->anim->SetUrl(AnimUrl("missing"));
    this->anim->SetSprites(this->Frames(3, "g"));  // frames given by code overtake a request too
    probe->SetUrl(AnimUrl("missing"));
    // probe showed four frames until its last request, so this condition does not hold merely
    // because the component was never used.
    ASSERT_TRUE(this->FramesUntil([&] { return probe->animSpritesList().empty() && !probe->GetSprite(); }));
    this->Frame();
    // An unknown number of frames has run by now, so only the prefix is compared: g marks the set
    // given by code, whichever of its three frames is due.
    EXPECT_EQ(this->Shown().substr(0, 1), "g");
    EXPECT_TRUE(this->anim->IsAnimating());
}

TYPED_TEST(FrameCyclingTest, AMissingSetEmptiesThePictureWithALogLine) {
    this->AddLoader();
    // Real frames go in first, so that the failed request has a running cycle to end and a picture
    // to empty.
    this->anim->SetSprites(this->Frames(2));
    engine::LogCapture log;
    this->anim->SetUrl(AnimUrl("nothing"));
    ASSERT_TRUE(
        this->FramesUntil([&] { return log.Contains("No animation frames at " + AnimUrl("nothing")); }));
    EXPECT_EQ(this->Shown(), "");
    EXPECT_FALSE(this->anim->IsAnimating());
    this->Frame(1.0);
    EXPECT_EQ(this->Shown(), "");
}

TYPED_TEST(FrameCyclingTest, DisableAvatarAnimationStopsOnAStillSprite) {
    TestFixture::Traits::Pace(*this->anim, 0.5f);
    this->anim->SetSprites(this->Frames(3));
    this->Frame(0.5);
    // f1 shows by now, so f0 afterwards means a return to the first frame of the list and not a
    // freeze on the current one.
    this->anim->DisableAvatarAnimation();
    EXPECT_EQ(this->Shown(), "f0") << "without a sprite given, the first frame";
    EXPECT_FALSE(this->anim->IsAnimating());
    EXPECT_TRUE(this->anim->animSpritesList().empty());
    this->Frame(2.0);
    EXPECT_EQ(this->Shown(), "f0");

    this->anim->SetSprites(this->Frames(3));
    // A sprite passed in wins over the first frame of the list, which would be f0.
    this->anim->DisableAvatarAnimation(this->Frames(1, "avatar").front());
    EXPECT_EQ(this->Shown(), "avatar0");

    engine::LogCapture log;
    this->anim->DisableAvatarAnimation();  // nothing in the list and no sprite: nothing to show
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "Null avatar sprite! \n"));
    EXPECT_EQ(this->Shown(), "");
}

TYPED_TEST(FrameCyclingTest, WithoutAGraphicItLogsOnceAndEveryOperationDoesNothing) {
    engine::LogCapture log;
    // This local anim is the component without a graphic, not the fixture's this->anim. The
    // capture starts before Make so that it covers the component's creation as well as its first
    // frame.
    auto [bare, none, anim] = this->Make("Bare", false);
    (void)none;
    this->Frame();
    const bool renderer = std::is_same_v<TypeParam, SpriteRendererAnimationComponent>;
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR,
                             renderer ? "Can`t find Renderer component!" : "Can`t find Image component!"));
    // With no graphic to act on, each setter must return without effect, and the getters below
    // answer with a null sprite and an alpha of 0.
    anim->SetSprites(this->Frames(3));
    anim->SetSprite(this->Frames(1).front());
    anim->SetSingleSprite(this->Frames(1).front());
    anim->DisableAvatarAnimation();
    anim->SetImageAlpha(0.5f);
    anim->SetImageEnabled(true);
    this->Frame(1.0);
    EXPECT_FALSE(anim->IsAnimating());
    EXPECT_EQ(anim->GetSprite(), nullptr);
    EXPECT_EQ(anim->GetImageAlpha(), 0.0f);
    engine::Object::Destroy(bare);
    this->Frame();
}

TYPED_TEST(FrameCyclingTest, SetSpritesWithATimeAndTheImageOperations) {
    this->anim->SetSprites(this->Frames(2), 0.75f);
    // The time given with the frames becomes the component's current delay, with no separate write
    // to timeDelta.
    EXPECT_EQ(this->anim->GetCurrentDelay(), 0.75f);
    EXPECT_TRUE(this->anim->IsAnimating());
    this->anim->SetImageAlpha(0.25f);
    EXPECT_EQ(this->anim->GetImageAlpha(), 0.25f);
    EXPECT_EQ(this->graphic->color().r, 1.0f) << "only the alpha changes";
    EXPECT_EQ(this->anim->GetSprite(), this->graphic->sprite());
}

}  // namespace
