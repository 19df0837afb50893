#pragma once
// Registers the sprite components under their names for templates. Idempotent; call once at start-up
// before templates are read.
class SpriteComponentTypes {
public:
    static void Register();
};
