#pragma once
#include <cstdint>
#include <string>

namespace Dev {

struct DevServerOptions {
    // 0 lets the system pick a free port; DevServer reports the ports it got.
    uint16_t tcpPort = 0;
    uint16_t wsPort = 0;
    uint16_t httpPort = 0;
    std::string scenarioJson;  // used when not empty
    std::string scenarioFile;  // used when scenarioJson is empty; neither: the server answers nothing
    std::string httpRoot;      // folder served over HTTP; empty: every request gets 404
    // TCP: send a heartbeat after more than this without a write, so the client's receive time-out
    // never fires on an idle link; 0 sends none.
    int heartbeatIntervalMs = 1000;
    // TCP: drop a client from which nothing (not even a heartbeat) arrived for this long; 0 never.
    int receiveTimeoutMs = 62000;
};

}  // namespace Dev
