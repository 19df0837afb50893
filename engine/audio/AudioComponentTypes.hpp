#pragma once
// Registers the sound components under the type names templates use ("Audio::AudioSource"). Idempotent;
// call once at start-up before templates are read.
namespace engine {

class AudioComponentTypes {
public:
    static void Register();
};

}  // namespace engine
