#pragma once
// Keeps only the map objects near the camera's view switched on, so a frame costs what the camera shows,
// not what the province holds: objects are filed in square cells of the map by their position, and when the
// view moves to other cells, the cells it left are switched off and those it reached switched on. A frame
// whose view stays in the same cells costs nothing. Objects the game hid stay hidden.
#include "engine/runtime/Math.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/SceneObject.hpp"

#include <unordered_set>
#include <vector>

class ProvinceVisibility {
public:
    static constexpr float MIN_CELL = 256.0f;
    static constexpr int MAX_CELLS_PER_SIDE = 128;
    // Room around the view for objects whose pictures and plates reach out of their cell.
    static constexpr float MARGIN = 256.0f;

    // A new grid over a map of that size (pixels); the objects filed so far are filed again.
    void Resize(engine::Vec2 mapSize);
    void Clear();
    // Files an object at its map position; switched off at once when its cell is out of view.
    void Add(engine::SceneObject* object, engine::Vec2 position);
    // The game's own switch for an object: it shows only when the game wants it and it is in view.
    void SetWanted(engine::SceneObject* object, bool active);
    // The view as a rectangle of map pixels; none: no camera, everything shows.
    void Update(const engine::Rect* view);

    size_t filedCount() const;

private:
    struct Range {
        int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
        bool Contains(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
        bool operator==(const Range&) const = default;
    };
    int CellOf(engine::Vec2 position) const;
    Range All() const { return {0, 0, cellsX_ - 1, cellsY_ - 1}; }
    void Switch(int x, int y, bool shown);

    std::vector<std::vector<engine::Ref<engine::SceneObject>>> cells_;
    std::unordered_set<const engine::SceneObject*> hidden_;
    int cellsX_ = 1;
    int cellsY_ = 1;
    float cellSize_ = MIN_CELL;
    Range shown_;
};
