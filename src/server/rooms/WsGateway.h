#pragma once
// The WebSocket listener of voidrush-server: binary frames, one handler at a time. Each path it serves
// ("/mp/v1" the rooms, "/chat/v1" the chat) has a handler that sees the connections' frames;
// handlers run on that thread only, and send or close through the gateway from there.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "server/chat/ChatService.h"
#include "server/rooms/RoomService.h"

namespace server {
class Store;
namespace web {
class IoPool;
class ConnectionLedger;
class MemoryBudget;
}
}  // namespace server

namespace server::rooms {

// What a client may hold of the listener before its WebSocket is open, and at once.
struct UpgradeLimits {
    // From connecting to the end of the upgrade handshake.
    std::chrono::milliseconds timeout{10000};
    // Connections open at once from one client address; more are refused at once.
    int maxConnectionsPerAddress = 256;
    // Connections open at once when the gateway keeps its own count (no shared ledger).
    int maxConnections = 4096;
    // What one reader's unsent frames may hold; a reader further behind is dropped.
    std::size_t maxQueuedBytes = std::size_t{1} << 20;
    // The server's memory budget, shared with the HTTP bodies (null: the gateway's own, of
    // `ownBudgetBytes`). When it has no room for a frame, the reader furthest behind (the most
    // unsent bytes; perhaps the one the frame is for) is dropped, until the frame fits.
    web::MemoryBudget* memory = nullptr;
    std::size_t ownBudgetBytes = std::size_t{64} << 20;
};

class WsGateway {
public:
    struct Started;
    // `host` must already be checked as loopback; port 0 takes a free one. `authenticate` and
    // `log` go to the room and chat services (called on the I/O thread). The chat is served only
    // with a store (its identities and messages). With a `pool` the gateway runs on the server's
    // shared I/O threads, its handlers one at a time; without, on a thread of its own.
    static Started Start(const std::string& host, int port, RoomLimits limits,
                         std::function<std::optional<std::string>(std::string_view token)> authenticate,
                         std::function<void(std::string_view)> log, Store* chatStore = nullptr,
                         chat::ChatLimits chatLimits = {}, web::IoPool* pool = nullptr,
                         UpgradeLimits upgrade = {}, web::ConnectionLedger* ledger = nullptr,
                         chat::ChatRelay* chatRelay = nullptr, RoomDirectory* roomDirectory = nullptr,
                         pubsub::AttemptLog* attempts = nullptr);
    ~WsGateway();
    WsGateway(const WsGateway&) = delete;
    WsGateway& operator=(const WsGateway&) = delete;

    int Port() const;
    // The room service that answers on /mp/v1; it is built with this gateway's send and close.
    RoomService& rooms();
    // The chat service that answers on /chat/v1, or nullptr when there is none.
    chat::ChatService* chat();
    // Runs `work` among the gateway's handlers and waits for it (tests and benchmarks read the
    // rooms so).
    void RunOnIoThread(const std::function<void()>& work);
    // Hands what another server's chat published to this gateway's chat, among its handlers
    // (from any thread; it does not wait).
    void Relayed(std::string message);
    void Stop();

    struct Impl;

private:
    explicit WsGateway(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

struct WsGateway::Started {
    std::unique_ptr<WsGateway> gateway;
    std::string error;
    explicit operator bool() const { return gateway != nullptr; }
};

}  // namespace server::rooms
