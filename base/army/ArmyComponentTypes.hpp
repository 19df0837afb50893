#pragma once
// Registers the army windows' components with the template loader.
class ArmyComponentTypes {
public:
    static void Register();
};
