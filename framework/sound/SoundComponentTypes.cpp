/*
 * Ties the sound components to the names templates and scenes use, so a changed string here no
 * longer matches data written with the old one.
 */
#include "framework/sound/SoundComponentTypes.hpp"

#include "engine/templates/ComponentRegistry.hpp"
#include "framework/sound/AudioManager.hpp"
#include "framework/sound/AudioScript.hpp"
#include "framework/sound/ClickSoundScript.hpp"

void SoundComponentTypes::Register() {
    engine::ComponentRegistry::Register<AudioScript>("AudioScript");
    engine::ComponentRegistry::Register<ClickSoundScript>("ClickSoundScript");
    engine::ComponentRegistry::Register<AudioManager>("AudioManager");
}
