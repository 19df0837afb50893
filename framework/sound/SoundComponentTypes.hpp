#pragma once
// Registers the sound player, the click sound and the clip manager under their names for templates and
// scenes. Idempotent; call once at start-up before templates are read.
class SoundComponentTypes {
public:
    static void Register();
};
