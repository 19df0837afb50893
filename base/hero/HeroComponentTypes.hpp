#pragma once
// Registers the hero windows' components with the template loader.
class HeroComponentTypes {
public:
    static void Register();
};
