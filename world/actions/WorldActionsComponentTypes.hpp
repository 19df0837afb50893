#pragma once
// The map's popups and pointers as template component types.
class WorldActionsComponentTypes {
public:
    static void Register();
};
