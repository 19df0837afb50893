#pragma once
// An empty host kept beside the queue manager for game-wide tasks.
#include "engine/runtime/Component.hpp"

class GameCoroutineRunner : public engine::Component {
public:
    void Start() override;
};
