#pragma once
// Hosts the named queues' tasks, so that stopping them leaves the manager's own tasks alone.
#include "engine/runtime/Component.hpp"

class CoroutineRunner : public engine::Component {};
