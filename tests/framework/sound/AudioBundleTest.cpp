/*
 * Checks the holder that asks for a sound by address and plays it once its clip is there. A play
 * request made too early is kept, and the arriving clip sets it off together with the arrival
 * action. The first group hands clips over by itself or through the manager's cache, the second
 * lets the real loader bring them in over several frames. What was played is read from the silent
 * output of the fixture.
 */
#include "SoundFixture.hpp"
#include "engine/log/Log.hpp"
#include "framework/sound/AudioBundle.hpp"

#include <memory>

namespace {

// The holder on its own: the test answers for the manager.
class AudioBundleTest : public SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        manager = engine::SceneObject::Create("Manager")->AddComponent<AudioManager>();
        Frame();
    }
};

TEST_F(AudioBundleTest, AnEarlyPlayWaitsForTheClipAndALaterRequestReplacesIt) {
    int arrived = 0;
    AudioBundle holder(Url("coin"), [&] { ++arrived; });
    holder.PlayLoop();
    holder.Play();  // replaces the loop request
    EXPECT_TRUE(silent->played().empty());
    // The clip's arrival runs the arrival action and the one request still held: a single play
    // without a loop.
    holder.SetAsset(MakeClip("coin", 0.3), Url("coin"));
    EXPECT_EQ(arrived, 1);
    ASSERT_EQ(silent->played().size(), 1u);
    EXPECT_EQ(silent->played()[0].clip, "coin");
    EXPECT_FALSE(silent->played()[0].loop);

    holder.Play();
    EXPECT_EQ(silent->played().size(), 2u) << "with the clip at hand it plays at once";
    holder.SetClip(MakeClip("coin2", 0.3));
    EXPECT_EQ(arrived, 1) << "the arrival action runs once";
    EXPECT_EQ(silent->played().size(), 2u) << "the request was used up";
}

TEST_F(AudioBundleTest, EmptyAddressAndMissingClipAreLoggedAndPlayNothing) {
    engine::LogCapture log;
    AudioBundle empty("");
    // The constructor itself reports the empty address; the second message comes from playing with
    // no clip to wait for.
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "Empty audio url!!"));
    empty.Play();
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "AudioClip is null!!"));

    AudioBundle failed(Url("noise"));
    // This address is not empty, so the request is kept until the answer comes.
    failed.Play();
    failed.SetAsset(nullptr, Url("noise"));  // the load found no clip
    EXPECT_TRUE(silent->played().empty());
    EXPECT_FALSE(failed.innerAction) << "the waiting request is dropped with the failed answer";
}

TEST_F(AudioBundleTest, ACachedClipArrivesInsideTheConstructor) {
    auto clip = MakeClip("click", 0.1);
    // The clip goes into the cache, under its bundle and its own name, before the holder exists.
    manager->cache.try_emplace("sfx", AudioManager::CACHE_SIZE).first->second.Add("click", clip);
    AudioBundle holder(Url("click"));
    // No frame has run, so the clip can only have been set during construction.
    EXPECT_EQ(holder.clip, clip);
    holder.Play();
    EXPECT_EQ(silent->played().size(), 1u);
}

// Through the real loader: the clip is decoded out of its bundle.
class AudioBundleLoadTest : public SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        AddLoader();
    }
};

TEST_F(AudioBundleLoadTest, TheClipComesOutOfItsBundleAndAHolderGoneMeanwhileIsNotCalled) {
    // Held by pointer so that it can be destroyed while its load is still under way. The answer
    // must then not reach it, or it would touch freed memory and play a second sound.
    auto gone = std::make_unique<AudioBundle>(Url("coin"));
    gone->Play();
    gone.reset();
    AudioBundle holder(Url("coin"));
    holder.Play();
    AudioBundle broken(Url("noise"));
    bool brokenAnswered = false;
    // Set after construction, which is early enough because the loader answers in a later frame.
    broken.action = [&] { brokenAnswered = true; };
    engine::LogCapture log;
    // Waits for both answers, since nothing here fixes which load finishes first. The action runs
    // for a failed load too, with clip left null.
    ASSERT_TRUE(FramesUntil([&] { return holder.clip != nullptr && brokenAnswered; }));
    EXPECT_DOUBLE_EQ(holder.clip->length(), 0.3);
    ASSERT_EQ(silent->played().size(), 1u) << "the holder that went plays nothing";
    EXPECT_EQ(broken.clip, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "'noise' is not a WAV or OGG sound"));

    AudioBundle again(Url("coin"));
    // No frame has passed since construction, and it is the very same clip object, not a second
    // decoding.
    EXPECT_EQ(again.clip, holder.clip) << "the manager's cache answers at once";
}

}  // namespace
