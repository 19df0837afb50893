#pragma once
// Registers the science windows' components with the template loader.
class ScienceComponentTypes {
public:
    static void Register();
};
