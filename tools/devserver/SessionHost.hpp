#pragma once
// What a session needs from the server that owns it. Called on the server's thread only.
#include <boost/asio/io_context.hpp>

#include <memory>

#include "tools/devserver/DevServerOptions.hpp"
#include "tools/devserver/EnvelopeLog.hpp"
#include "tools/devserver/Scenario.hpp"

namespace Dev {

class Session;

class SessionHost {
public:
    virtual ~SessionHost() = default;
    virtual boost::asio::io_context& Io() = 0;
    virtual const DevServerOptions& Options() const = 0;
    virtual std::shared_ptr<const Scenario> CurrentScenario() const = 0;
    virtual bool HeartbeatsEnabled() const = 0;
    virtual void Received(EnvelopeLog::Entry entry) = 0;
    virtual void SessionOpened(const std::shared_ptr<Session>& session) = 0;
    virtual void SessionClosed(const Session& session) = 0;
};

}  // namespace Dev
