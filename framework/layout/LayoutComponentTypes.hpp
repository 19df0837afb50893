#pragma once
// Registers the screen and layout helpers under their names for templates. Idempotent; call once at
// start-up before templates are read.
class LayoutComponentTypes {
public:
    static void Register();
};
