#pragma once
// One client connection, whatever the transport: decodes what arrives, records and logs it, answers
// from the scenario and runs the delayed steps. Lives on the server's thread.
#include <boost/asio/steady_timer.hpp>

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tools/devserver/Envelope.hpp"
#include "tools/devserver/Scenario.hpp"
#include "tools/devserver/SessionHost.hpp"
#include "tools/devserver/TransportKind.hpp"

namespace Dev {

class Session : public std::enable_shared_from_this<Session> {
public:
    Session(SessionHost& host, TransportKind kind, uint64_t id);
    virtual ~Session() = default;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    TransportKind Kind() const { return kind_; }
    uint64_t Id() const { return id_; }
    const std::string& Name() const { return name_; }

    virtual void Begin() = 0;
    void SendEnvelope(const Envelope& envelope);
    // Encodes the text as a payload, whatever it holds (tests send texts that are no envelope).
    void SendText(std::string_view text);
    // One frame or one binary message holding these bytes as they are.
    virtual void SendPayload(std::string payload) = 0;
    // TCP: bytes written to the socket without framing; ignored by WebSocket sessions.
    virtual void SendRawBytes(std::string bytes) = 0;
    // WebSocket: one text message; ignored by TCP sessions.
    virtual void SendTextMessage(std::string text) = 0;
    // Graceful: WebSocket close handshake; otherwise the socket is simply closed.
    virtual void Close(bool graceful) = 0;

protected:
    // The link is up: register with the host and run the scenario's on-connect steps.
    void Opened();
    void HandlePayload(std::string_view payload);
    // Cancels the delayed steps and leaves the host; safe to call more than once.
    void Finished();
    bool IsFinished() const { return finished_; }

    SessionHost& host_;

private:
    void RunSteps(const std::vector<Scenario::Step>& steps);

    TransportKind kind_;
    uint64_t id_;
    std::string name_;
    std::list<boost::asio::steady_timer> timers_;
    std::string decoded_;
    std::shared_ptr<const Scenario> turnsOf_;  // the scenario whose replies turns_ counts
    Scenario::Turns turns_;
    bool opened_ = false;
    bool finished_ = false;
};

}  // namespace Dev
