/*
 * Numbers backends and voices from atomic counters that start at 1, leaving 0 for no voice.
 */
#include "engine/audio/AudioBackend.hpp"

#include <atomic>

namespace engine {

namespace {
std::atomic<uint64_t> nextBackendId{1};
std::atomic<VoiceId> nextVoiceId{1};
}  // namespace

AudioBackend::AudioBackend() : id_(nextBackendId++) {}

VoiceId AudioBackend::NextVoiceId() {
    return nextVoiceId++;
}

}  // namespace engine
