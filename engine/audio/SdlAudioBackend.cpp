/*
 * Plays clips through SDL2_mixer by pairing a voice id with one of a fixed set of mixer channels.
 * Play() has the clip decoded into its cache, takes the first idle channel and records voice, clip
 * and start time there. The other voice calls go through ChannelOf(), so an id whose sound has
 * ended is ignored. Open() and the destructor bring the audio subsystem, decoder and device up and
 * down in opposite orders.
 */
#include "engine/audio/SdlAudioBackend.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/log/Log.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Maps 0..1 onto the mixer's 0..128 scale, rounding to the nearest step: 0.5 becomes 64.
int ToMixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// The owner check comes before the cast, because the handle is untyped and another backend may
// have filled it.
Mix_Chunk* ChunkOf(const AudioClip& clip, uint64_t backend) {
    const auto& cache = clip.backendCache();
    return cache.owner == backend ? static_cast<Mix_Chunk*>(cache.handle.get()) : nullptr;
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& reason) {
    bool ownsSubsystem = false;
    // The subsystem is shut down later only if it was started here, so a host that already uses
    // SDL audio keeps it.
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            reason = SDL_GetError();
            return nullptr;
        }
        ownsSubsystem = true;
    }
    // WAV needs no decoder library; an OGG clip that cannot be decoded says so when it is prepared.
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        reason = Mix_GetError();
        Mix_Quit();
        if (ownsSubsystem) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        return nullptr;
    }
    // The mixer starts with fewer channels than kChannels, and the loops here index up to that
    // count.
    Mix_AllocateChannels(kChannels);
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    backend->channels_.resize(kChannels);
    backend->ownsAudioSubsystem_ = ownsSubsystem;
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    Mix_HaltChannel(-1);
    // Releasing the clips may free chunks, so it comes after playback halts and before the mixer
    // closes.
    channels_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    if (ownsAudioSubsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioBackend::Prepare(const AudioClip& clip) {
    auto& cache = clip.backendCache();
    if (cache.owner == id()) {
        return;  // decoded already, or known not to decode
    }
    // The tag is set before decoding, so a clip that fails is not decoded and logged again on each
    // Play().
    cache.owner = id();
    cache.handle.reset();
    const auto& bytes = clip.bytes();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes the mixer close the stream, also on failure. The stream only views the clip's
    // bytes, which stay in place during the call.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (chunk == nullptr) {
        Log::Error(fmt::format("Audio clip '{}' does not decode: {}", clip.name(), Mix_GetError()));
        return;
    }
    cache.handle = std::shared_ptr<void>(chunk, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
}

VoiceId SdlAudioBackend::Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) {
    if (!clip) {
        return 0;
    }
    Prepare(*clip);
    Mix_Chunk* chunk = ChunkOf(*clip, id());
    if (chunk == nullptr) {
        return 0;
    }
    int free = -1;
    // The loop goes on after finding a free channel, so that other finished channels release their
    // clips too.
    for (int i = 0; i < kChannels; ++i) {
        if (Mix_Playing(i) == 0) {
            channels_[i].clip.reset();  // a finished sound lets go of its clip
            channels_[i].voice = 0;
            if (free < 0) {
                free = i;
            }
        }
    }
    if (free < 0) {
        return 0;  // every channel is busy: this sound is dropped
    }
    // The volume goes on before the start, so the first samples are not heard too loud.
    Mix_Volume(free, ToMixVolume(volume));
    // The mixer counts repeats, not passes: -1 loops without end and 0 plays once.
    if (Mix_PlayChannel(free, chunk, loop ? -1 : 0) < 0) {
        Log::Warning(fmt::format("Audio clip '{}' does not start: {}", clip->name(), Mix_GetError()));
        return 0;
    }
    channels_[free] = {NextVoiceId(), clip, loop, SDL_GetTicks()};
    return channels_[free].voice;
}

int SdlAudioBackend::ChannelOf(VoiceId voice) const {
    if (voice == 0) {
        return -1;
    }
    for (int i = 0; i < kChannels; ++i) {
        if (channels_[i].voice == voice) {
            // A finished sound keeps its id in the table until the next Play() sweep, so the mixer
            // has the last word.
            return Mix_Playing(i) != 0 ? i : -1;
        }
    }
    return -1;
}

void SdlAudioBackend::Stop(VoiceId voice) {
    const int channel = ChannelOf(voice);
    if (channel >= 0) {
        Mix_HaltChannel(channel);
        channels_[channel] = {};
    }
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const {
    return ChannelOf(voice) >= 0;
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
    const int channel = ChannelOf(voice);
    if (channel >= 0) {
        Mix_Volume(channel, ToMixVolume(volume));
    }
}

void SdlAudioBackend::SetLooping(VoiceId voice, bool loop) {
    const int channel = ChannelOf(voice);
    if (loop || channel < 0 || !channels_[channel].loop) {
        return;
    }
    // The mixer cannot change a channel's loop count, so the loop is cut where the pass it is in ends.
    Channel& c = channels_[channel];
    c.loop = false;
    const auto passMs = static_cast<uint32_t>(std::max(1.0, c.clip->length() * 1000.0));
    // Unsigned subtraction stays right when the millisecond counter wraps once.
    const uint32_t elapsed = SDL_GetTicks() - c.startTicks;
    // A 2000 ms clip cut 5000 ms after its start is 1000 ms into its third pass, so the channel
    // expires in 1000 ms.
    Mix_ExpireChannel(channel, static_cast<int>(passMs - elapsed % passMs));
}

void SdlAudioBackend::SetMasterVolume(float volume) {
    Mix_MasterVolume(ToMixVolume(volume));
}

void SdlAudioBackend::StopAll() {
    Mix_HaltChannel(-1);
    for (auto& c : channels_) {
        c = {};
    }
}

}  // namespace engine
