#pragma once
// Registers the visual effect components with the template loader.
struct EffectComponentTypes {
    static void Register();
};
