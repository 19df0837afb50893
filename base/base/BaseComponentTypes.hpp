#pragma once
// Makes the components of the base and its stuff known to templates by their type names.
struct BaseComponentTypes {
    static void Register();
};
