#pragma once
// Registers the HUD's components with the template loader.
struct HudComponentTypes {
    static void Register();
};
