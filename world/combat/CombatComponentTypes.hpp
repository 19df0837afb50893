#pragma once
// Makes the components of marches, battles and the defence alarm known to templates by their type names.
struct CombatComponentTypes {
    static void Register();
};
