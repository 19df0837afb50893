#pragma once
// On its first frame: runs its event list, then presses a temporary button on its own object through the
// UI event system (enter, submit, down, up), which makes the UI settle its state once.
#include "engine/runtime/Component.hpp"

#include <functional>
#include <vector>

class ScreenOptimization : public engine::Component {
public:
    std::vector<std::function<void()>> Event;

    void Start() override;
};
