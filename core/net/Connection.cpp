/*
 * Ties the bus to one replaceable transport. A create event builds the transport, send events are
 * written to it, and received text runs through the buffer manager made in Awake. Handlers of
 * transport events first check which transport is delivering, so late events of a replaced link
 * change nothing. Static overrides are stored apart from the component and copied onto it in
 * Awake, or at once when an instance is live.
 */
#include "core/net/Connection.hpp"

#include "core/bus/Messenger.hpp"
#include "core/net/ConnectionEvent.hpp"
#include "core/net/transport/IPSocketServerConnection.hpp"
#include "core/net/transport/WebSocketServerConnection.hpp"
#include "engine/log/Log.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/ComponentRegistry.hpp"

#include <fmt/format.h>

#include <utility>

ENGINE_REGISTER_COMPONENT(Connection);

namespace {

// Lives outside the component, so it can be filled before an instance exists. An empty optional
// leaves the component's own value alone.
struct Configuration {
    std::optional<std::string> host;
    std::optional<int> port;
    std::optional<CONNECTION_TYPE> type;
    std::string serverListFile;
};

Configuration& Config() {
    static Configuration configuration;
    return configuration;
}

}  // namespace

// Replaces all three stored overrides together, so an empty argument forgets an earlier one,
// though a value already copied to the live instance stays there. An existing transport is
// untouched; the new address counts from the next CreateConnection.
void Connection::ConfigureOverride(std::optional<std::string> host, std::optional<int> port,
                                   std::optional<CONNECTION_TYPE> type) {
    Configuration& config = Config();
    config.host = std::move(host);
    config.port = port;
    config.type = type;
    if (instance) {
        instance->ApplyOverride();
    }
}

// Read only in Awake, so a later call does not reach an instance that is already awake.
void Connection::ConfigureServerList(std::string path) {
    Config().serverListFile = std::move(path);
}

void Connection::ResetConfiguration() {
    Config() = Configuration{};
}

void Connection::ApplyOverride() {
    const Configuration& config = Config();
    if (config.host) {
        serverIp = *config.host;
    }
    if (config.port) {
        serverPort = *config.port;
    }
    if (config.type) {
        ConnectionType = *config.type;
    }
}

void Connection::Awake() {
    // Returning before the listeners are added keeps a duplicate from handling each event a second
    // time.
    if (instance) {
        inert_ = true;  // the first instance owns the link
        return;
    }
    engine::SceneObject* owner = gameObject();
    Messenger<>::AddListener(CONNECTION_EVENT::CREATE_CONNECTION, {this, &Connection::CreateConnection},
                             owner);
    Messenger<>::AddListener(CONNECTION_EVENT::CONNECTION_CLOSED, {this, &Connection::OnClosed}, owner);
    Messenger<>::AddListener(CONNECTION_EVENT::CONNECTION_OPEN, {this, &Connection::OnOpen}, owner);
    Messenger<ConnectionError>::AddListener(CONNECTION_EVENT::CONNECTION_ERROR, {this, &Connection::OnError},
                                            owner);
    Messenger<std::string>::AddListener(CONNECTION_EVENT::RECEIVE_MESSAGE,
                                        {this, &Connection::ReceiveMessage}, owner);
    Messenger<std::string>::AddListener(CONNECTION_EVENT::SEND_MESSAGE, {this, &Connection::Send}, owner);
    instance = this;
    ApplyOverride();
    if (!ipList && !Config().serverListFile.empty()) {
        ipList = IPList::LoadFile(Config().serverListFile);
    }
    // Builds the buffers from the types registered by now, so registration has to come before
    // Awake.
    bufferManager = std::make_unique<BufferManager>();
    engine::SceneManager::DontDestroyOnLoad(owner);
}

void Connection::OnDestroy() {
    // A duplicate must not clear the instance pointer, which belongs to another component.
    if (inert_) {
        return;
    }
    DropTransport();
    if (instance == this) {
        instance = nullptr;
    }
}

void Connection::CreateConnection() {
    if (inert_) {
        return;
    }
    DropTransport();
    TransportSettings settings;
    settings.receiveTimeoutMs = receiveTimeoutMs;
    settings.heartbeatIntervalMs = heartbeatIntervalMs;
    settings.clock = linkClock;
    settings.host = this;
    if (ConnectionType == CONNECTION_TYPE::WEB_SOCKET) {
        serverConnection = std::make_shared<WebSocketServerConnection>(std::move(settings));
    } else {
        serverConnection = std::make_shared<IPSocketServerConnection>(std::move(settings));
    }
    const IPList::SERVER_DATA data = IPList::GetServerData(ipList.get(), Server);
    // Host and port fall back separately: an empty host with port 9000 takes the list's host and
    // keeps 9000. The result is written back, so later connections reuse it.
    if (serverIp.empty()) {
        serverIp = data.ip;
    }
    if (serverPort < 0) {
        serverPort = data.port;
    }
    serverConnection->CreateConnection(serverIp, serverPort);
}

void Connection::Send(const std::string& text) {
    if (!serverConnection) {
        return;  // no link: the request is lost, as the connection-loss road expects
    }
    try {
        serverConnection->Send(text);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Cannot send: ") + e.what());
    }
}

void Connection::ReceiveMessage(const std::string& text) {
    if (text.empty() || !bufferManager || !IsCurrentSender()) {
        return;
    }
    bufferManager->ExecuteCommand(text);
}

// Only logs; the transport stays until a close event or a new connection drops it.
void Connection::OnError(const ConnectionError& error) {
    if (!IsCurrentSender()) {
        return;
    }
    engine::Log::Error(error.ToString());
}

void Connection::OnOpen() {
    if (!IsCurrentSender() || !serverConnection) {
        return;
    }
    engine::Log::Info("Connected " + serverConnection->TypeName());
}

void Connection::OnClosed() {
    if (!IsCurrentSender()) {
        return;  // the end of a link that was already replaced says nothing about the current one
    }
    engine::Log::Warning("Connection Closed");
    DropTransport();
}

// Sender 0 means no transport is delivering, so the event is accepted. With current id 5, sender 4
// is refused; with no transport, every nonzero sender is.
bool Connection::IsCurrentSender() const {
    const std::uint64_t sender = AbstractServerConnection::Delivering();
    return sender == 0 || (serverConnection && sender == serverConnection->id());
}

// The member is emptied before the calls on the old transport, so a nested call returns at once,
// while the local pointer keeps the object alive until Close returns.
void Connection::DropTransport() {
    if (!serverConnection) {
        return;
    }
    // Detached first: nothing more of the old link reaches the bus, so its end cannot close a new one.
    std::shared_ptr<AbstractServerConnection> old = std::move(serverConnection);
    old->Detach();
    old->Close();
}
