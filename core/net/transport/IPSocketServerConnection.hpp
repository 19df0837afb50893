#pragma once
// The raw TCP transport: 3-byte big-endian length frames of Base64 payloads, an empty frame as heartbeat.
// Its connect, reader and writer threads (TcpLink) never touch the bus; what they receive reaches it
// through the delivery task on the main thread. Send never blocks: payloads wait in a queue for the writer.
#include "core/net/transport/AbstractServerConnection.hpp"

#include <cstddef>
#include <memory>
#include <string>

class TcpLink;

class IPSocketServerConnection final : public AbstractServerConnection {
public:
    // The most a 3-byte length can say; a payload of 16,777,216 bytes or more cannot be framed.
    static constexpr size_t MAX_PAYLOAD_SIZE = 16'777'215;

    explicit IPSocketServerConnection(TransportSettings settings = {});
    ~IPSocketServerConnection() override;

    void CreateConnection(const std::string& ip, int port) override;
    void Close() override;
    // Throws std::out_of_range (naming "data") for a payload too long to frame; the link goes on.
    void SendBytes(std::string bytes) override;
    std::string TypeName() const override { return "IPSocketServerConnection"; }

    // Bytes waiting for the writer or being written.
    size_t QueuedBytes() const;
    bool IsClosed() const;

private:
    std::shared_ptr<TcpLink> link_;
    bool started_ = false;
};
