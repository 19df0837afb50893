#pragma once
// Registers the profile, friends and rename windows' components with the template loader.
class ProfileComponentTypes {
public:
    static void Register();
};
