#pragma once
// The process-wide owner of the server link: builds a transport for every CREATE_CONNECTION, writes what
// SEND_MESSAGE carries to it, gives what it receives to the BufferManager, and drops it when the link ends.
// Lives on an object of the load scene that is kept across scene changes; the first instance wins and
// later ones stay inert. Main thread only.
#include "core/net/BufferManager.hpp"
#include "core/net/ConnectionType.hpp"
#include "core/net/IPList.hpp"
#include "core/net/Server.hpp"
#include "core/net/transport/AbstractServerConnection.hpp"
#include "core/net/transport/ConnectionError.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/templates/FieldList.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class Connection : public engine::Component {
public:
    // Settings, set on the component in the load scene (the client's options override them, below).
    std::string serverIp;           // empty: the server list's host, resolved at the first connection
    std::int32_t serverPort = -1;   // negative: the server list's port
    SERVER Server = SERVER::LOCAL;  // which entry of the server list
    CONNECTION_TYPE ConnectionType = CONNECTION_TYPE::IP_SOCKET;
    std::shared_ptr<const IPList> ipList;  // none: loaded from the configured server list file
    std::int32_t receiveTimeoutMs = 62'000;
    std::int32_t heartbeatIntervalMs = 1'000;
    // Monotonic clock of the transports (must be thread-safe); none: the steady system clock.
    std::shared_ptr<const engine::Clock> linkClock;

    static inline Connection* instance = nullptr;
    std::shared_ptr<AbstractServerConnection> serverConnection;
    std::unique_ptr<BufferManager> bufferManager;

    // True while a transport exists (not whether its link is open).
    bool IsConnected() const { return serverConnection != nullptr; }

    // Bus listeners.
    void CreateConnection();
    void Send(const std::string& text);
    void ReceiveMessage(const std::string& text);
    void OnError(const ConnectionError& error);
    void OnOpen();
    void OnClosed();

    // The client options --server HOST:PORT and --transport tcp|ws: each given value replaces the
    // component's setting, now on the live instance and on any instance created later.
    static void ConfigureOverride(std::optional<std::string> host, std::optional<int> port,
                                  std::optional<CONNECTION_TYPE> type);
    // The settings file of the server list, read by an instance that has no list of its own.
    static void ConfigureServerList(std::string path);
    // Forgets both (tests).
    static void ResetConfiguration();

    // The settings a template of the load scene may set.
    static void DescribeFields(engine::FieldList<Connection>& f) {
        f.Field("serverIp", &Connection::serverIp).Field("serverPort", &Connection::serverPort);
        f.Field("Server", &Connection::Server).Field("ConnectionType", &Connection::ConnectionType);
        f.Field("receiveTimeoutMs", &Connection::receiveTimeoutMs);
        f.Field("heartbeatIntervalMs", &Connection::heartbeatIntervalMs);
    }

    void Awake() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "Connection"; }

private:
    void ApplyOverride();
    void DropTransport();
    // False while a transport other than the current one delivers (a replaced one; see DropTransport).
    bool IsCurrentSender() const;

    bool inert_ = false;
};
