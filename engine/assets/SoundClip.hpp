#pragma once
// A sound as it came out of its bundle (WAV or OGG bytes); the audio backend decodes it when it plays.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct SoundClip {
    std::string name;
    std::string format;  // the file's extension: "wav", "ogg"
    std::vector<uint8_t> data;
};

}  // namespace engine
