#pragma once
// The development server: plays the game server's side of a session over the framed TCP link and
// the WebSocket link, answering from a scenario, and serves files over HTTP. All of it runs on one
// thread of its own; every public operation is safe to call from any other thread.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/devserver/DevServerOptions.hpp"
#include "tools/devserver/Envelope.hpp"
#include "tools/devserver/EnvelopeLog.hpp"

namespace Dev {

class DevServer {
public:
    explicit DevServer(DevServerOptions options);
    ~DevServer();  // stops the server
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Loads the scenario, binds the three ports on 127.0.0.1 and starts the server's thread. False
    // (with Error() saying why) when the scenario is bad or a port cannot be bound.
    bool Start();
    // Closes every connection and joins the thread; safe to call more than once.
    void Stop();
    const std::string& Error() const;

    uint16_t TcpPort() const;
    uint16_t WsPort() const;
    uint16_t HttpPort() const;

    // Replaces the scenario for every trigger from now on (connections already open keep going).
    bool LoadScenario(std::string_view json, std::string* reason = nullptr);
    // Off: no TCP heartbeats are sent, so a client's receive time-out can be provoked.
    void SetHeartbeatsEnabled(bool enabled);

    // What the clients sent, in arrival order (heartbeats and undecodable payloads are not kept).
    std::vector<EnvelopeLog::Entry> ReceivedEnvelopes() const;
    std::optional<EnvelopeLog::Entry> WaitForEnvelope(int commandFamily, int command,
                                                      std::chrono::milliseconds timeout,
                                                      size_t occurrence = 1) const;
    void ClearReceived();

    // Clients whose link is up (WebSocket: after the handshake), and all that ever connected.
    // WaitForClientCount waits for exactly `count`, WaitForConnectionCount for at least `count`.
    size_t ClientCount() const;
    size_t ConnectionCount() const;
    bool WaitForClientCount(size_t count, std::chrono::milliseconds timeout) const;
    bool WaitForConnectionCount(size_t count, std::chrono::milliseconds timeout) const;

    // To every connected client, in call order:
    void Push(const Envelope& envelope);
    // Any text, encoded as a payload (a text that is no envelope, JSON that is no record...).
    void PushText(std::string text);
    // One frame (TCP) or binary message (WebSocket) holding these bytes unencoded: bad Base64, bad UTF-8.
    void PushPayload(std::string payload);
    // TCP only: bytes written as they are, no framing (partial or oversized headers, split frames).
    void PushRawBytes(std::string bytes);
    // WebSocket only: one text message (the client ignores those).
    void PushWebSocketText(std::string text);
    // Closes every client link (WebSocket with the close handshake) after what was queued went out.
    void CloseAllClients();

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Dev
