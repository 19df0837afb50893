#pragma once
// Makes the province map's components known to templates by their type names.
struct ProvinceComponentTypes {
    static void Register();
};
