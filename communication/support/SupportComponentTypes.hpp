#pragma once
// Registers the support window's components with the template loader.
class SupportComponentTypes {
public:
    static void Register();
};
