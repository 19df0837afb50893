/*
 * Simulates playback by giving each voice a start and an end time on the real-time clock. A voice
 * counts as playing while its end lies in the future, so nothing has to tick. Play() also logs the
 * sound as it was started, and later volume or loop changes touch only the live entry.
 */
#include "engine/audio/SilentAudioBackend.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/runtime/Time.hpp"

#include <cmath>
#include <limits>

namespace engine {

VoiceId SilentAudioBackend::Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) {
    if (!clip) {
        return 0;
    }
    const double now = Time::realtimeSinceStartup();
    // Voices that ended are forgotten here, so the table never outgrows what plays.
    std::erase_if(voices_, [now](const auto& entry) { return entry.second.end <= now; });

    Live live;
    live.sound = {NextVoiceId(), clip->name(), loop, volume};
    live.clip = clip;
    live.start = now;
    // A clip of zero length that does not loop ends at once and is never reported as playing.
    live.end = loop ? std::numeric_limits<double>::infinity() : now + clip->length();
    played_.push_back(live.sound);
    // Sound number 257 pushes the oldest one out.
    if (played_.size() > kRecordLimit) {
        played_.pop_front();
    }
    // The id is copied out before the entry is moved into the table.
    const VoiceId id = live.sound.voice;
    voices_.emplace(id, std::move(live));
    return id;
}

void SilentAudioBackend::Stop(VoiceId voice) {
    voices_.erase(voice);
}

const SilentAudioBackend::Live* SilentAudioBackend::FindLive(VoiceId voice) const {
    auto it = voices_.find(voice);
    // An ended voice can stay in the table until the next Play(), so its end time is checked as
    // well.
    if (it == voices_.end() || it->second.end <= Time::realtimeSinceStartup()) {
        return nullptr;
    }
    return &it->second;
}

bool SilentAudioBackend::IsPlaying(VoiceId voice) const {
    return FindLive(voice) != nullptr;
}

void SilentAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (FindLive(voice)) {
        voices_.at(voice).sound.volume = volume;
    }
}

void SilentAudioBackend::SetLooping(VoiceId voice, bool loop) {
    // Like the device: only a looping voice can be told to end with its pass.
    if (loop || !FindLive(voice)) {
        return;
    }
    Live& live = voices_.at(voice);
    if (!live.sound.loop) {
        return;
    }
    live.sound.loop = false;
    const double pass = live.clip->length();
    // Rounds up to the end of the current pass: a 2 s clip started at 10 and cut at 15 has run 2.5
    // passes, so it ends after 3, at 16.
    const double passes = pass > 0.0 ? std::ceil((Time::realtimeSinceStartup() - live.start) / pass) : 0.0;
    live.end = live.start + passes * pass;
}

std::optional<PlayedSound> SilentAudioBackend::Voice(VoiceId voice) const {
    const Live* live = FindLive(voice);
    if (live == nullptr) {
        return std::nullopt;
    }
    return live->sound;
}

size_t SilentAudioBackend::PlayingCount() const {
    const double now = Time::realtimeSinceStartup();
    size_t count = 0;
    for (const auto& [id, live] : voices_) {
        count += live.end > now ? 1 : 0;
    }
    return count;
}

}  // namespace engine
