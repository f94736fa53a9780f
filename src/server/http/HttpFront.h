#pragma once
// The HTTP listener: asynchronous, on the server's I/O threads, so an idle or slow connection
// holds no thread. Each request is read whole (head, then body) under time limits, answered by
// the router, and its answer leaves in one write.
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

namespace server::web {

class IoPool;
class Router;
class ConnectionLedger;
class MemoryBudget;

struct FrontLimits {
    // From a connection's first byte of a request to the end of its head; a new connection has
    // this long to start.
    std::chrono::milliseconds headerTimeout{10000};
    // The body's allowance past its head, plus one second for every `minBodyRate` bytes it
    // declares: a client slower than that rate is cut off.
    std::chrono::milliseconds bodyTimeout{10000};
    std::size_t minBodyRate = 32 * 1024;
    // A kept-alive connection waiting for its next request.
    std::chrono::milliseconds idleTimeout{60000};
    // Writing one answer out.
    std::chrono::milliseconds writeTimeout{30000};
    // Connections open at once from one client address; past it the newest idle connection of
    // that address is let go for a new one, and with none idle the new one is answered 503.
    int maxConnectionsPerAddress = 256;
    // Connections open at once over the whole server (both listeners); past it the oldest idle
    // connection is let go for a new one, and with none idle the new one is answered 503.
    int maxConnections = 4096;
    // The server's memory budget: the bytes every unfinished request body and every WebSocket
    // reader's unsent frames together may hold (the queues at most half of it). One client address
    // may hold a sixteenth of it in bodies (or one largest body if that is more); a body that does
    // not fit is answered 503 at once.
    std::size_t bodyBudgetBytes = std::size_t{64} << 20;
    std::size_t maxHeaderBytes = 16 * 1024;
    std::size_t maxBodyBytes = std::size_t{8} << 20;
};

class HttpFront {
public:
    struct Started;
    // Binds `host` (checked as loopback by the caller; port 0: a free one) and accepts on `pool`.
    // The router must outlive the front and is only read. `ledger` counts the server's
    // connections over both listeners (null: the front keeps its own, of limits.maxConnections);
    // `memory` the budget its bodies share with the WebSocket queues (null: its own, of
    // limits.bodyBudgetBytes).
    static Started Start(IoPool& pool, const std::string& host, int port, const Router& router, FrontLimits limits,
                         ConnectionLedger* ledger = nullptr, MemoryBudget* memory = nullptr);
    ~HttpFront();
    HttpFront(const HttpFront&) = delete;
    HttpFront& operator=(const HttpFront&) = delete;

    int Port() const;
    // Stops accepting and closes every connection; answers being made still finish. Idempotent.
    void Stop();

    struct Impl;

private:
    explicit HttpFront(std::shared_ptr<Impl> impl);
    std::shared_ptr<Impl> impl_;
};

struct HttpFront::Started {
    std::unique_ptr<HttpFront> front;
    std::string error;
    explicit operator bool() const { return front != nullptr; }
};

}  // namespace server::web
