/*
 * Switches a filed map object on only while its cell is in the shown range and the game has not
 * hidden it. Resize must build the grid first, because Add and Update do nothing without cells.
 * Update moves the shown range with the camera; SetWanted records the game's wish, which Switch
 * and Resize respect. An object that moves keeps the cell of the position given to Add until the
 * next Resize.
 */
#include "world/province/ProvinceVisibility.hpp"

#include <algorithm>
#include <cmath>

void ProvinceVisibility::Resize(engine::Vec2 mapSize) {
    std::vector<engine::Ref<engine::SceneObject>> filed;
    for (auto& cell : cells_) {
        for (auto& ref : cell) {
            if (ref) {
                filed.push_back(ref);
            }
        }
    }
    const float side = std::max({mapSize.x, mapSize.y, 1.0f});
    // A 6000 pixel side keeps 256 pixel cells and gets ceil(23.4) = 24 of them; a 64000 pixel side
    // stretches the cells to 500 pixels to stay within 128.
    cellSize_ = std::max(MIN_CELL, side / float(MAX_CELLS_PER_SIDE));
    cellsX_ = std::clamp(int(std::ceil(mapSize.x / cellSize_)), 1, MAX_CELLS_PER_SIDE);
    cellsY_ = std::clamp(int(std::ceil(mapSize.y / cellSize_)), 1, MAX_CELLS_PER_SIDE);
    cells_.assign(size_t(cellsX_) * size_t(cellsY_), {});
    // Everything counts as shown until the next Update, so objects the old view had switched off
    // must come back on below, or Update would pass over their cells.
    shown_ = All();
    for (auto& ref : filed) {
        auto* object = ref.Get();
        const auto p = object->transform().localPosition;
        Add(object, {p.x, p.y});
        if (!hidden_.contains(object)) {
            object->SetActive(true);
        }
    }
}

void ProvinceVisibility::Clear() {
    for (auto& cell : cells_) {
        cell.clear();
    }
    // These are bare addresses: a leftover entry would also hide a new object created at the same
    // address.
    hidden_.clear();
    shown_ = All();
}

int ProvinceVisibility::CellOf(engine::Vec2 position) const {
    // Positions off the map fall into the border cells. With 24 columns of 256 pixels, (600, 300)
    // is column 2, row 1, index 26.
    const int x = std::clamp(int(std::floor(position.x / cellSize_)), 0, cellsX_ - 1);
    const int y = std::clamp(int(std::floor(position.y / cellSize_)), 0, cellsY_ - 1);
    return y * cellsX_ + x;
}

void ProvinceVisibility::Add(engine::SceneObject* object, engine::Vec2 position) {
    if (object == nullptr || cells_.empty()) {
        return;
    }
    const int index = CellOf(position);
    auto& cell = cells_[size_t(index)];
    std::erase_if(cell, [](const auto& ref) { return !ref; });
    cell.emplace_back(object);
    if (!shown_.Contains(index % cellsX_, index / cellsX_)) {
        object->SetActive(false);
    }
}

void ProvinceVisibility::SetWanted(engine::SceneObject* object, bool active) {
    if (object == nullptr) {
        return;
    }
    if (active) {
        hidden_.erase(object);
    } else {
        hidden_.insert(object);
    }
    // An object that is in no cell counts as in view.
    bool inView = true;
    for (size_t i = 0; i < cells_.size(); ++i) {
        const auto& cell = cells_[i];
        if (std::any_of(cell.begin(), cell.end(), [object](const auto& ref) { return ref.Get() == object; })) {
            inView = shown_.Contains(int(i) % cellsX_, int(i) / cellsX_);
            break;
        }
    }
    object->SetActive(active && inView);
}

void ProvinceVisibility::Switch(int x, int y, bool shown) {
    for (auto& ref : cells_[size_t(y) * size_t(cellsX_) + size_t(x)]) {
        if (auto* object = ref.Get()) {
            object->SetActive(shown && !hidden_.contains(object));
        }
    }
}

void ProvinceVisibility::Update(const engine::Rect* view) {
    if (cells_.empty()) {
        return;
    }
    Range next = All();
    if (view != nullptr) {
        const auto cell = [this](float v, int count) {
            // The clamp reaches one cell past each edge, so a view wholly off the map gives an
            // empty range: right of 24 columns, x0 is 24 and x1 is 23.
            return std::clamp(int(std::floor(v / cellSize_)), -1, count);
        };
        next = {std::max(cell(view->x - MARGIN, cellsX_), 0), std::max(cell(view->y - MARGIN, cellsY_), 0),
                std::min(cell(view->x + view->width + MARGIN, cellsX_), cellsX_ - 1),
                std::min(cell(view->y + view->height + MARGIN, cellsY_), cellsY_ - 1)};
    }
    if (next == shown_) {
        return;
    }
    // the cells left, then the cells reached: an object is never switched twice in one update
    for (int y = shown_.y0; y <= shown_.y1; ++y) {
        for (int x = shown_.x0; x <= shown_.x1; ++x) {
            if (!next.Contains(x, y)) {
                Switch(x, y, false);
            }
        }
    }
    for (int y = next.y0; y <= next.y1; ++y) {
        for (int x = next.x0; x <= next.x1; ++x) {
            if (!shown_.Contains(x, y)) {
                Switch(x, y, true);
            }
        }
    }
    // Both loops compare with the old range, so it is replaced last.
    shown_ = next;
}

size_t ProvinceVisibility::filedCount() const {
    size_t count = 0;
    for (const auto& cell : cells_) {
        count += size_t(std::count_if(cell.begin(), cell.end(), [](const auto& ref) { return bool(ref); }));
    }
    return count;
}
