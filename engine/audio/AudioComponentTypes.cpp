/*
 * Ties AudioSource to its template type name by handing the type to ComponentRegistry.
 */
#include "engine/audio/AudioComponentTypes.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/templates/ComponentRegistry.hpp"

namespace engine {

void AudioComponentTypes::Register() {
    ComponentRegistry::Register<AudioSource>("Audio::AudioSource");
}

}  // namespace engine
