/*
 * Checks clip decoding, the AudioSource component and the switch between the silent and the device
 * backend, with nothing audible. The source tests run on the fixture's manual clock, so a sound
 * ends when the test advances the clock and not when real time passes. In the silent backend,
 * played() is the record of every start, while PlayingCount() and Voice() show the present state.
 * The device tests set SDL's driver in the environment first and open the device after that.
 */
#include "AudioFixture.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/log/Log.hpp"
#include "engine/runtime/SceneObject.hpp"

#include <cstdlib>

using engine::Audio;
using engine::AudioClip;
using engine::AudioSource;
using engine::LogCapture;
using engine::LogLevel;

namespace {

struct DecodeCase {
    const char* label;
    std::vector<uint8_t> bytes;
    int channels;  // 0: refused
    int frequency;
    uint64_t frames;
    const char* error;
};

std::vector<uint8_t> Prefix(std::vector<uint8_t> bytes, size_t n) {
    // The minimum keeps resize from lengthening a short input with zeros.
    bytes.resize(std::min(n, bytes.size()));
    return bytes;
}

TEST(AudioClipTest, DecodesWavAndOggAndRefusesAnythingElseWithOneLine) {
    const auto ogg = ReadTestFile("tests/engine/audio/data/tone.ogg");
    // ReadTestFile gives an empty vector when the file cannot be opened, so a missing sample stops
    // here and does not show up as a decoding error.
    ASSERT_FALSE(ogg.empty());
    // Frames are counted per channel: the stereo row has 4410 frames, not 8820 samples. The two
    // cut files keep their opening signature (12 bytes hold just RIFF, the size and WAVE), so they
    // are recognised as a format and then fail to read, unlike the empty and PNG rows.
    const DecodeCase cases[] = {
        {"wav_mono", MakeWav(22050, 1, 11025), 1, 22050, 11025, nullptr},
        {"wav_stereo", MakeWav(44100, 2, 4410), 2, 44100, 4410, nullptr},
        {"ogg", ogg, 1, 8000, 800, nullptr},
        {"empty", {}, 0, 0, 0, "is not a WAV or OGG sound"},
        {"png", {0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 0}, 0, 0, 0, "is not a WAV or OGG sound"},
        {"wav_header_only", Prefix(MakeWav(8000, 1, 10), 12), 0, 0, 0, "does not read as WAV"},
        {"ogg_cut_short", Prefix(ogg, 80), 0, 0, 0, "does not read as OGG"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        auto clip = AudioClip::Decode(c.label, c.bytes);
        // A row with zero channels expects no clip and exactly one ERROR line; the other rows
        // expect a clip and an empty log.
        if (c.channels == 0) {
            EXPECT_EQ(clip, nullptr) << c.label;
            ASSERT_EQ(log.Lines().size(), 1u) << c.label;
            EXPECT_EQ(log.Lines()[0].level, LogLevel::ERROR) << c.label;
            EXPECT_TRUE(log.Contains(c.error)) << c.label << ": " << log.Lines()[0].text;
            EXPECT_TRUE(log.Contains(c.label)) << "the line names the clip";
            continue;
        }
        ASSERT_TRUE(clip) << c.label;
        EXPECT_TRUE(log.Lines().empty()) << c.label;
        EXPECT_EQ(clip->name(), c.label);
        EXPECT_EQ(clip->channels(), c.channels) << c.label;
        EXPECT_EQ(clip->frequency(), c.frequency) << c.label;
        EXPECT_EQ(clip->frames(), c.frames) << c.label;
    }
}

class AudioSourceTest : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        object = engine::SceneObject::Create("Sound");
        source = object->AddComponent<AudioSource>();
        // Runs one frame without moving the clock, so the new component has been through a frame
        // before the test uses it.
        Frame();
    }
    engine::SceneObject* object = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, OneShotsEndWithTheirLengthWhileTheLoopGoesOn) {
    source->SetClip(MakeClip("music", 2.0));
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(MakeClip("click", 0.5));
    source->PlayOneShot(MakeClip("coin", 0.8));
    // Starts are recorded in call order, so index 0 is the music and 1 and 2 are the one-shots.
    ASSERT_EQ(silent->played().size(), 3u);
    EXPECT_EQ(silent->played()[0].clip, "music");
    EXPECT_TRUE(silent->played()[0].loop);
    EXPECT_FALSE(silent->played()[1].loop);
    EXPECT_EQ(silent->PlayingCount(), 3u) << "one-shots play over the clip and each other";

    // At 0.6 s the click of 0.5 s is over and the coin of 0.8 s is not, which leaves the coin and
    // the music. At 5.6 s only the loop remains.
    clock->Advance(0.6);
    EXPECT_EQ(silent->PlayingCount(), 2u);
    clock->Advance(5.0);
    EXPECT_EQ(silent->PlayingCount(), 1u);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopSwitchedOffEndsWithThePassItIsIn) {
    source->SetClip(MakeClip("music", 1.0));
    source->SetLoop(true);
    source->Play();
    // 2.3 s into a clip of 1 s is the third pass, which runs from 2.0 to 3.0. The source must
    // therefore still play at 2.9 and be silent at 3.1.
    clock->Advance(2.3);
    source->SetLoop(false);
    clock->Advance(0.6);
    EXPECT_TRUE(source->isPlaying()) << "the third pass plays to its end";
    clock->Advance(0.2);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsAndAnotherClipStopsTheOnePlaying) {
    source->SetClip(MakeClip("music", 1.0));
    source->Play();
    source->Play();
    // Both starts stay in the record, although the second one ended the first voice.
    EXPECT_EQ(silent->played().size(), 2u);
    EXPECT_EQ(silent->PlayingCount(), 1u) << "a restart replaces the voice";
    source->SetClip(MakeClip("other", 1.0));
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(silent->PlayingCount(), 0u);
}

TEST_F(AudioSourceTest, VolumeAndMuteReachTheVoicesThatPlay) {
    source->SetClip(MakeClip("music", 10.0));
    source->SetVolume(0.8f);
    source->Play();
    source->PlayOneShot(MakeClip("click", 10.0), 0.5f);
    const auto clipVoice = silent->played()[0].voice;
    const auto shotVoice = silent->played()[1].voice;
    // A one-shot's own scale is multiplied by the source volume: 0.8 * 0.5 = 0.4. After the change
    // to 0.5 below it is 0.5 * 0.5 = 0.25, so the scale is kept with the voice.
    EXPECT_FLOAT_EQ(silent->Voice(shotVoice)->volume, 0.4f);

    source->SetMute(true);
    source->SetVolume(0.5f);
    EXPECT_FLOAT_EQ(silent->Voice(clipVoice)->volume, 0.0f) << "muted stays muted when the volume changes";
    source->SetMute(false);
    EXPECT_FLOAT_EQ(silent->Voice(clipVoice)->volume, 0.5f);
    EXPECT_FLOAT_EQ(silent->Voice(shotVoice)->volume, 0.25f);
}

TEST_F(AudioSourceTest, SilencedWhenDisabledOrDestroyed) {
    const struct {
        const char* label;
        void (*act)(engine::SceneObject&, AudioSource&);
    } cases[] = {
        {"object_inactive", [](engine::SceneObject& o, AudioSource&) { o.SetActive(false); }},
        {"source_disabled", [](engine::SceneObject&, AudioSource& s) { s.SetEnabled(false); }},
        {"destroyed", [](engine::SceneObject& o, AudioSource&) { engine::Object::Destroy(&o); }},
    };
    for (const auto& c : cases) {
        // Each row gets an object of its own, because one of the actions destroys it.
        auto* o = engine::SceneObject::Create(c.label);
        auto* s = o->AddComponent<AudioSource>();
        Frame();
        s->SetClip(MakeClip("music", 10.0));
        s->SetLoop(true);
        s->Play();
        s->PlayOneShot(MakeClip("click", 10.0));
        ASSERT_EQ(silent->PlayingCount(), 2u) << c.label;
        c.act(*o, *s);
        // Silence is required after one frame, not straight after the action. The clock stands
        // still, so the sounds cannot have ended by themselves.
        Frame();
        EXPECT_EQ(silent->PlayingCount(), 0u) << c.label;
    }
}

TEST_F(AudioSourceTest, ADisabledSourceDoesNotPlay) {
    source->SetEnabled(false);
    source->SetClip(MakeClip("music", 1.0));
    LogCapture log;
    source->Play();
    source->PlayOneShot(MakeClip("click", 1.0));
    EXPECT_TRUE(silent->played().empty());
    // One line for each refused call, Play and PlayOneShot, and neither reached the backend.
    EXPECT_EQ(log.Count("Can't play a disabled audio source"), 2u);
}

TEST_F(AudioFixture, MasterVolumeIsClampedAndOutlivesTheBackend) {
    Audio::SetMasterVolume(1.5f);
    EXPECT_FLOAT_EQ(silent->masterVolume(), 1.0f);
    Audio::SetMasterVolume(0.3f);
    // From here on the test reads the new backend only, since the fixture's pointer still refers
    // to the one that was replaced.
    auto& next = Audio::UseSilentBackend();
    EXPECT_FLOAT_EQ(next.masterVolume(), 0.3f);
    // The master volume outlives the backend, so the fresh backend made in TearDown would not
    // reset it for later tests.
    Audio::SetMasterVolume(1.0f);
}

// SDL reads the driver name from the environment when the audio subsystem starts.
class ScopedAudioDriver {
public:
    // Has to be constructed before OpenDevice, and the last argument replaces a value that is
    // already set.
    explicit ScopedAudioDriver(const char* driver) { setenv("SDL_AUDIODRIVER", driver, 1); }
    ~ScopedAudioDriver() { unsetenv("SDL_AUDIODRIVER"); }
};

TEST_F(AudioFixture, WithoutADeviceSoundStaysSilent) {
    ScopedAudioDriver driver("no_such_audio_driver");
    LogCapture log;
    // An unknown driver name makes opening fail, and the silent backend stays in use; this is
    // logged as INFO and not as an error.
    EXPECT_FALSE(Audio::OpenDevice());
    EXPECT_FALSE(Audio::hasDevice());
    EXPECT_EQ(Audio::backend().name(), "silent");
    EXPECT_TRUE(log.Contains(LogLevel::INFO, "No audio device"));
    // The clip still plays on the silent backend, which is where the sound went all along.
    auto clip = MakeClip("click", 0.1);
    // A voice of 0 means that nothing was started, so a nonzero one shows that the clip was
    // accepted.
    EXPECT_NE(Audio::backend().Play(clip, false, 1.0f), 0u);
}

// SDL's dummy driver is a device that nobody hears: the mixer backend runs as it would on a real one.
TEST_F(AudioFixture, DeviceBackendDecodesPlaysAndStops) {
    ScopedAudioDriver driver("dummy");
    // The dummy driver may be left out of an SDL build, so its absence skips the test and does not
    // fail it.
    if (!Audio::OpenDevice()) {
        GTEST_SKIP() << "SDL has no dummy audio driver here";
    }
    EXPECT_TRUE(Audio::hasDevice());
    EXPECT_EQ(Audio::backend().name(), "sdl2_mixer");
    auto wav = MakeClip("music", 5.0);
    auto ogg = AudioClip::Decode("tone", ReadTestFile("tests/engine/audio/data/tone.ogg"));
    ASSERT_TRUE(wav && ogg);
    auto& device = Audio::backend();
    // The loop cannot run out by itself, so when it no longer plays after Stop, the call must have
    // ended it.
    const auto loop = device.Play(wav, true, 0.5f);
    const auto shot = device.Play(ogg, false, 1.0f);
    EXPECT_NE(loop, 0u);
    EXPECT_NE(shot, 0u);
    EXPECT_TRUE(device.IsPlaying(loop));
    device.Stop(loop);
    EXPECT_FALSE(device.IsPlaying(loop));
    Audio::Close();
    EXPECT_FALSE(Audio::hasDevice());
}

}  // namespace
