#pragma once
// What a transport is built with. Connection fills it from its own settings; tests shorten the times.
#include "engine/runtime/Time.hpp"

#include <memory>

namespace engine {
class Component;
}

struct TransportSettings {
    // The link ends when nothing at all (not even a heartbeat) arrives for this long. Also bounds the
    // TCP connect and the WebSocket's opening.
    int receiveTimeoutMs = 62'000;
    // TCP: an empty frame goes out when nothing was written for strictly more than this.
    int heartbeatIntervalMs = 1'000;
    // WebSocket: how long the client waits for the server's answer to its close frame, whether the client
    // asked to close or a frame that broke the protocol made it close.
    int closeHandshakeMs = 5'000;
    // Monotonic seconds for the heartbeat and the time-out, read from the link's threads, so it must be
    // thread-safe. None: the steady system clock.
    std::shared_ptr<const engine::Clock> clock;
    // Runs the per-frame delivery task, which ends with it. None: an unhosted task.
    engine::Component* host = nullptr;
};
