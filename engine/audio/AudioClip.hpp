#pragma once
// A sound ready to play: the clip's bytes (WAV or OGG) with the facts read from them. The backend that
// plays it keeps its own decoded copy in backendCache(), made once (see AudioBackend::Prepare).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct SoundClip;

class AudioClip {
public:
    enum class Format { WAV = 0, OGG = 1 };

    // A backend's decoded copy, tagged with the backend that made it.
    struct BackendCache {
        uint64_t owner = 0;
        std::shared_ptr<void> handle;
    };

    // nullptr and one error line naming the clip when the bytes are not a WAV or OGG sound that reads.
    // Any thread: the bundle loader decodes clips off the main thread.
    static std::shared_ptr<AudioClip> Decode(std::string name, std::vector<uint8_t> bytes);
    // A clip out of a bundle.
    static std::shared_ptr<AudioClip> FromSoundClip(const SoundClip& clip);

    const std::string& name() const { return name_; }
    Format format() const { return format_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Sample frames of one pass.
    uint64_t frames() const { return frames_; }
    // Seconds of one pass.
    double length() const { return frequency_ > 0 ? double(frames_) / double(frequency_) : 0.0; }
    const std::vector<uint8_t>& bytes() const { return bytes_; }

    BackendCache& backendCache() const { return cache_; }

private:
    AudioClip() = default;
    bool ReadWav();
    bool ReadOgg();

    std::string name_;
    Format format_ = Format::WAV;
    int channels_ = 0;
    int frequency_ = 0;
    uint64_t frames_ = 0;
    std::vector<uint8_t> bytes_;
    mutable BackendCache cache_;
};

}  // namespace engine
