/*
 * Keeps the process's one sound backend, silent at first, and the master volume beside it.
 * OpenDevice and UseSilentBackend replace the backend under the swap mutex and apply the stored
 * volume to the new one. Prepare takes the same mutex, so a loader thread cannot have the backend
 * destroyed under it while it decodes.
 */
#include "engine/audio/Audio.hpp"

#include "engine/audio/SdlAudioBackend.hpp"
#include "engine/log/Log.hpp"

#include <algorithm>
#include <memory>
#include <mutex>

namespace engine {

namespace {

struct AudioState {
    std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudioBackend>();
    bool device = false;
    float masterVolume = 1.0f;
    // Held while the backend changes and while a clip is prepared, which may be on a loader thread.
    std::mutex swap;
};

AudioState& State() {
    static AudioState state;
    return state;
}

}  // namespace

bool Audio::OpenDevice() {
    auto& state = State();
    if (state.device) {
        return true;
    }
    std::string reason;
    auto device = SdlAudioBackend::Open(reason);
    if (!device) {
        Log::Info(fmt::format("No audio device ({}): sound is silent", reason));
        return false;
    }
    state.backend->StopAll();
    std::lock_guard lock(state.swap);
    state.backend = std::move(device);
    state.device = true;
    state.backend->SetMasterVolume(state.masterVolume);
    return true;
}

SilentAudioBackend& Audio::UseSilentBackend() {
    auto& state = State();
    std::lock_guard lock(state.swap);
    state.backend.reset();  // the device closes before the silent backend takes over
    auto silent = std::make_unique<SilentAudioBackend>();
    // Taken before the move; it stays good while this backend is installed.
    SilentAudioBackend& out = *silent;
    state.backend = std::move(silent);
    state.device = false;
    state.backend->SetMasterVolume(state.masterVolume);
    return out;
}

bool Audio::hasDevice() {
    return State().device;
}

AudioBackend& Audio::backend() {
    // The reference ends with the next change of backend, so callers should fetch it anew rather
    // than keep it.
    return *State().backend;
}

void Audio::Prepare(const AudioClip& clip) {
    auto& state = State();
    std::lock_guard lock(state.swap);
    state.backend->Prepare(clip);
}

void Audio::SetMasterVolume(float volume) {
    auto& state = State();
    // Stored clamped, so 1.5 is kept as 1.0 and later backends get that too.
    state.masterVolume = std::clamp(volume, 0.0f, 1.0f);
    state.backend->SetMasterVolume(state.masterVolume);
}

float Audio::masterVolume() {
    return State().masterVolume;
}

}  // namespace engine
