/*
 * Checks the audio player against a silent backend on a manual clock. The fixture has already
 * created the player and run a frame, so each test starts with audio and source ready. The tests
 * play clips or change scenes, then read the backend's record of played sounds and live voices, or
 * the AudioSource behind the player.
 */
#include "SoundFixture.hpp"
#include "engine/log/Log.hpp"
#include "engine/runtime/SceneManager.hpp"

namespace {

using AudioScriptTest = SoundFixture;

TEST_F(AudioScriptTest, TheFirstPlayerIsInstanceAndOutlivesSceneChanges) {
    ASSERT_EQ(AudioScript::Instance, audio);
    auto* later = engine::SceneObject::Create("Later")->AddComponent<AudioScript>();
    Frame();
    EXPECT_EQ(AudioScript::Instance, audio) << "a later player leaves Instance alone";
    engine::Object::Destroy(later->gameObject());
    Frame();
    EXPECT_EQ(AudioScript::Instance, audio) << "a later player going does not clear Instance";

    engine::SceneManager::RegisterScene("Next", [](engine::Scene&) {});
    ASSERT_TRUE(engine::SceneManager::LoadScene("Next"));
    Frame();
    EXPECT_EQ(AudioScript::Instance, audio);
    ASSERT_TRUE(audio->IsAlive());

    // The player that Instance points at does clear it when destroyed, unlike the later one above.
    engine::Object::Destroy(audio->gameObject());
    Frame();
    EXPECT_EQ(AudioScript::Instance, nullptr);
}

TEST_F(AudioScriptTest, ASecondLoopReplacesTheFirstAndOneShotsPlayOverIt) {
    audio->PlayLoop(MakeClip("base", 3.0));
    audio->PlayLoop(MakeClip("province", 3.0));
    audio->Play(MakeClip("click", 0.1));
    ASSERT_EQ(silent->played().size(), 3u);
    const auto& second = silent->played()[1];
    EXPECT_EQ(second.clip, "province");
    EXPECT_TRUE(second.loop);
    EXPECT_FALSE(silent->Voice(silent->played()[0].voice)) << "the first background clip stopped";
    EXPECT_FALSE(silent->played()[2].loop);

    // Ten seconds outlast the 0.1 s click and run past the end of the 3 s clip three times, so the
    // one voice left must be the loop.
    clock->Advance(10.0);
    EXPECT_EQ(silent->PlayingCount(), 1u);
    EXPECT_TRUE(silent->Voice(second.voice)) << "the background clip loops";
}

TEST_F(AudioScriptTest, NoClipPlaysNothingAndSceneLoadingStopsTheSource) {
    audio->Play(nullptr);
    audio->PlayLoop(nullptr);
    EXPECT_TRUE(silent->played().empty());

    audio->PlayLoop(MakeClip("base", 3.0));
    // The argument matters: false leaves the loop playing, true stops it.
    audio->onSceneLoading(false);
    EXPECT_EQ(silent->PlayingCount(), 1u);
    audio->onSceneLoading(true);
    EXPECT_EQ(silent->PlayingCount(), 0u);
}

TEST_F(AudioScriptTest, ThePlayerSettingsActOnItsSource) {
    audio->SetVolume(0.25f);
    audio->Mute(true);
    audio->SetLoopPlaying(true);
    EXPECT_FLOAT_EQ(source->volume(), 0.25f);
    EXPECT_TRUE(source->mute());
    EXPECT_TRUE(source->loop());
}

}  // namespace
