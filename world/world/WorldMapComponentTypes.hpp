#pragma once
// Makes the components of the world scene and the move-base popup known to templates by their type names.
struct WorldMapComponentTypes {
    static void Register();

private:
    // In the move-base popup's own file: its namespace and the popup template cannot meet in one file.
    static void RegisterMoveBase();
};
