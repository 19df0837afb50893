#pragma once
// Makes the province map's components, and the path and line decorations of the maps' scenes, known to
// templates by their type names.
struct ProvinceComponentTypes {
    static void Register();
};
