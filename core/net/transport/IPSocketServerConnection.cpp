/*
 * Connects the transport interface to a TcpLink, which shares the base's inbox and so feeds the
 * delivery task. One transport serves one link: CreateConnection works once, and reconnecting
 * takes a new object.
 */
#include "core/net/transport/IPSocketServerConnection.hpp"

#include "core/net/transport/TcpLink.hpp"
#include "engine/log/Log.hpp"

#include <fmt/format.h>

#include <stdexcept>
#include <utility>

// `this->settings()` reads the base's stored settings, since the parameter of the same name has
// been moved from.
IPSocketServerConnection::IPSocketServerConnection(TransportSettings settings)
    : AbstractServerConnection(std::move(settings)),
      link_(std::make_shared<TcpLink>(this->settings(), inbox())) {}

IPSocketServerConnection::~IPSocketServerConnection() {
    // Detaching before closing keeps events caused by this Close off the bus.
    Detach();
    link_->Close();
}

void IPSocketServerConnection::CreateConnection(const std::string& ip, int port) {
    if (started_) {
        engine::Log::Error(
            "IPSocketServerConnection: CreateConnection called twice; a new link needs a new transport");
        return;
    }
    // Set before starting and never reset, so even a closed transport refuses another start.
    started_ = true;
    BeginDelivery();
    link_->Start(ip, port);
}

void IPSocketServerConnection::Close() {
    link_->Close();
}

void IPSocketServerConnection::SendBytes(std::string bytes) {
    if (bytes.size() > MAX_PAYLOAD_SIZE) {
        throw std::out_of_range(fmt::format("data: a payload of {} bytes cannot be framed (at most {})",
                                            bytes.size(), MAX_PAYLOAD_SIZE));
    }
    link_->Queue(std::move(bytes));
}

size_t IPSocketServerConnection::QueuedBytes() const {
    return link_->QueuedBytes();
}

bool IPSocketServerConnection::IsClosed() const {
    return link_->IsClosed();
}
