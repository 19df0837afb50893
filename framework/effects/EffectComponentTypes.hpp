#pragma once
// Registers the visual effect components for templates.
class EffectComponentTypes {
public:
    static void Register();
};
