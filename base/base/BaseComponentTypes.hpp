#pragma once
// Makes the base scene's components known to templates by their type names.
struct BaseComponentTypes {
    static void Register();
};
