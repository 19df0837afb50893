#pragma once
// The process's sound output. Until OpenDevice succeeds, sound goes to a silent backend, so tests and
// headless runs need nothing; a test can swap in a fresh one with UseSilentBackend and read what played.
#include "engine/audio/AudioBackend.hpp"
#include "engine/audio/SilentAudioBackend.hpp"

namespace engine {
class AudioClip;
}

namespace engine {

class Audio {
public:
    // Opens the sound device through SDL2_mixer. Without one, sound stays silent (one info line). True with
    // a device.
    static bool OpenDevice();
    // Closes the device (if any) and installs a fresh silent backend, which it returns.
    static SilentAudioBackend& UseSilentBackend();
    // At exit, before SDL shuts down: closes the device.
    static void Close() { UseSilentBackend(); }
    static bool hasDevice();
    // Main thread only.
    static AudioBackend& backend();
    // Any thread (clips are decoded off the main thread): lets the backend decode the clip now.
    static void Prepare(const AudioClip& clip);

    // 0..1 over every sound; kept when the backend changes.
    static void SetMasterVolume(float volume);
    static float masterVolume();
};

}  // namespace engine
