#pragma once
// How both listeners of the server (the HTTP front and the WebSocket gateway) take connections:
// bound on loopback, accepting on their own strand, each new connection admitted against a cap
// per client address and a cap over all connections of the server, and after an accept error
// (no descriptor left, for one) a pause that grows before the next try, with the oldest idle
// kept-alive connection let go to make room. Only the two sources that include Boost.Beast
// include this (Asio is slow to compile).
#include <utility>  // before Boost: its 1.74 headers use std::exchange without including it

#include <boost/asio.hpp>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unistd.h>
#include <unordered_map>

namespace server::web {

// The connections of the whole server, over both listeners: how many are open, and which may be
// let go first when the server has no room for a new one, oldest first: a kept-alive HTTP
// connection waiting for its next request, one still sending its request's head, and a
// WebSocket that has not finished its upgrade. (A head or an upgrade takes a client a moment; one
// that has taken long is most likely holding a descriptor on purpose.)
class ConnectionLedger {
public:
    explicit ConnectionLedger(int maxTotal) : maxTotal_(maxTotal) {}

    // Lowers the cap (never raises it): the server found fewer descriptors left for connections.
    void Lower(int maxTotal) {
        int now = maxTotal_.load();
        while (maxTotal < now && !maxTotal_.compare_exchange_weak(now, maxTotal)) {
        }
    }

    // One more connection may open: false when the server holds its fill.
    bool Open() {
        int now = open_.load();
        while (now < maxTotal_.load(std::memory_order_relaxed)) {
            if (open_.compare_exchange_weak(now, now + 1)) return true;
        }
        return false;
    }
    void Opened() { open_.fetch_add(1); }  // admitted over the cap: another is being let go
    void Closed() { open_.fetch_sub(1); }
    int OpenCount() const { return open_.load(); }
    int maxTotal() const { return maxTotal_.load(); }

    // An idle connection from `address`, closed through `close` (called from any thread; it must
    // post to the connection's own strand). The number returned is its ticket.
    uint64_t Idle(const std::string& address, std::function<void()> close) { return Add(address, std::move(close), false); }
    // A connection still sending its head or finishing its upgrade: let go only at the server's
    // cap (or when no descriptor is left), once it has taken longer than kUnfinishedGrace, and
    // never to make room for another client of its own address.
    uint64_t Unfinished(const std::string& address, std::function<void()> close) { return Add(address, std::move(close), true); }
    static constexpr std::chrono::milliseconds kUnfinishedGrace{1000};
    // The connection is busy again: false when it was let go meanwhile (it is closing).
    bool Busy(uint64_t ticket) {
        std::lock_guard lock(mutex_);
        auto it = idle_.find(ticket);
        if (it == idle_.end()) return false;
        Forget(it);
        return true;
    }
    // Lets the oldest idle connection go, or else the oldest unfinished one past its grace; false
    // when there is none.
    bool DropOldestIdle() {
        std::function<void()> close;
        {
            std::lock_guard lock(mutex_);
            const auto now = std::chrono::steady_clock::now();
            auto chosen = idle_.end();
            for (auto it = idle_.begin(); it != idle_.end(); ++it) {
                if (!it->second.unfinished) {
                    chosen = it;
                    break;
                }
                if (chosen == idle_.end() && now - it->second.since >= kUnfinishedGrace) chosen = it;
            }
            if (chosen == idle_.end()) return false;
            close = std::move(chosen->second.close);
            Forget(chosen);
        }
        close();
        return true;
    }
    // Lets the newest idle connection of `address` go; false when it has none idle.
    bool DropNewestIdleOf(const std::string& address) {
        std::function<void()> close;
        {
            std::lock_guard lock(mutex_);
            auto at = byAddress_.find(address);
            if (at == byAddress_.end() || at->second.empty()) return false;
            auto it = idle_.find(*at->second.rbegin());
            close = std::move(it->second.close);
            Forget(it);
        }
        close();
        return true;
    }

private:
    struct Entry {
        std::string address;
        std::function<void()> close;
        bool unfinished = false;
        std::chrono::steady_clock::time_point since;
    };
    uint64_t Add(const std::string& address, std::function<void()> close, bool unfinished) {
        std::lock_guard lock(mutex_);
        const uint64_t ticket = ++next_;
        idle_.emplace(ticket, Entry{address, std::move(close), unfinished, std::chrono::steady_clock::now()});
        if (!unfinished) byAddress_[address].insert(ticket);
        return ticket;
    }
    void Forget(std::map<uint64_t, Entry>::iterator it) {
        if (!it->second.unfinished) {
            auto at = byAddress_.find(it->second.address);
            if (at != byAddress_.end()) {
                at->second.erase(it->first);
                if (at->second.empty()) byAddress_.erase(at);
            }
        }
        idle_.erase(it);
    }
    std::atomic<int> maxTotal_;
    std::atomic<int> open_{0};
    std::mutex mutex_;
    uint64_t next_ = 0;
    std::map<uint64_t, Entry> idle_;
    std::unordered_map<std::string, std::set<uint64_t>> byAddress_;
};

struct ListenerCaps {
    int maxPerAddress = 256;
    // Asked, on the listener's strand, to let one open connection of `address` go (empty: of any
    // address) when the caps leave no room and none of it is idle; false when it has none to let
    // go. The WebSocket gateway lets its reader furthest behind go.
    std::function<bool(const std::string& address)> makeRoom;
};

// One listening socket and its accept loop. `admitted(socket, address)` takes each connection the
// caps let in; `refused(socket)` answers one they keep out (it may write a last word) before it
// closes. Runs on `executor` (a strand); Close from there or through Stop.
class Listener : public std::enable_shared_from_this<Listener> {
public:
    using tcp = boost::asio::ip::tcp;
    using Executor = boost::asio::any_io_executor;
    using Admitted = std::function<void(tcp::socket, std::string address)>;
    using Refused = std::function<void(tcp::socket&)>;

    // The context each admitted connection runs on (IoPool::Next).
    using ContextFor = std::function<boost::asio::io_context&()>;
    // With `contextFor`, each connection gets a strand of its own on the context it names;
    // without, connections share the listener's executor (the WebSocket services run one handler
    // at a time).
    Listener(Executor executor, ContextFor contextFor, ConnectionLedger& ledger, ListenerCaps caps)
        : contextFor_(std::move(contextFor)), acceptor_(executor), timer_(executor), ledger_(ledger), caps_(caps) {}

    // Binds host:port (port 0: a free one); empty on success, else why not.
    std::string Bind(const std::string& host, int port) {
        boost::system::error_code ec;
        const auto address = boost::asio::ip::make_address(host, ec);
        if (ec) return "cannot listen on " + host + ": " + ec.message();
        const tcp::endpoint endpoint(address, static_cast<unsigned short>(port));
        acceptor_.open(endpoint.protocol(), ec);
        if (!ec) acceptor_.set_option(boost::asio::socket_base::reuse_address(true), ec);
        if (!ec) acceptor_.bind(endpoint, ec);
        if (!ec) acceptor_.listen(boost::asio::socket_base::max_listen_connections, ec);
        if (ec) return "cannot listen on " + host + ":" + std::to_string(port) + ": " + ec.message();
        port_ = acceptor_.local_endpoint().port();
        return {};
    }
    int Port() const { return port_; }

    void Start(Admitted admitted, Refused refused) {
        admitted_ = std::move(admitted);
        refused_ = std::move(refused);
        Accept();
    }

    // The connection from `address` has gone (its count per address drops).
    void Left(const std::string& address) {
        {
            std::lock_guard lock(mutex_);
            if (auto it = perAddress_.find(address); it != perAddress_.end() && --it->second <= 0) perAddress_.erase(it);
        }
        ledger_.Closed();
    }

    // Stops accepting (on the listener's strand, from anywhere).
    void Stop() {
        boost::asio::post(acceptor_.get_executor(), [self = shared_from_this()] { self->CloseNow(); });
    }
    void CloseNow() {
        boost::system::error_code ignored;
        closed_ = true;
        acceptor_.close(ignored);
        timer_.cancel();
    }

    ConnectionLedger& ledger() { return ledger_; }

    static constexpr std::chrono::milliseconds kFirstPause{10};
    static constexpr std::chrono::milliseconds kLongestPause{1000};

private:
    void Accept() {
        if (closed_) return;
        auto done = [self = shared_from_this()](boost::system::error_code ec, tcp::socket socket) {
            if (ec == boost::asio::error::operation_aborted || self->closed_ || !self->acceptor_.is_open()) return;
            if (ec) return self->PauseAfter(ec);
            self->pause_ = std::chrono::milliseconds(0);
            self->Take(std::move(socket));
            self->Accept();
        };
        acceptor_.async_accept(std::move(done));
    }

    // An accept failed (the process or the system is out of descriptors, or of memory): trying
    // again at once fails again at once and spins. Let an idle connection go and wait a while,
    // longer each time it fails again.
    void PauseAfter(const boost::system::error_code& ec) {
        if (ec == boost::asio::error::connection_aborted) return Accept();  // the peer gave up first
        if (!ledger_.DropOldestIdle() && caps_.makeRoom) caps_.makeRoom(std::string());
        pause_ = pause_.count() == 0 ? kFirstPause : std::min(pause_ * 2, kLongestPause);
        timer_.expires_after(pause_);
        timer_.async_wait([self = shared_from_this()](boost::system::error_code e) {
            if (e || self->closed_) return;
            self->Accept();
        });
    }

    void Take(tcp::socket socket) {
        boost::system::error_code ignored;
        const auto remote = socket.remote_endpoint(ignored);
        std::string address = ignored ? std::string() : remote.address().to_string();
        if (!Admit(address)) {
            if (refused_) refused_(socket);
            socket.shutdown(tcp::socket::shutdown_both, ignored);
            socket.close(ignored);
            return;
        }
        if (!contextFor_) return admitted_(std::move(socket), std::move(address));
        // The connection moves to a strand of its own on the context it is given; only a
        // connection let in is moved.
        tcp::socket own(boost::asio::make_strand(contextFor_()));
        boost::system::error_code ec;
        const auto protocol = socket.local_endpoint(ec).protocol();
        tcp::socket::native_handle_type released = -1;
        if (!ec) released = socket.release(ec);
        if (!ec) own.assign(protocol, released, ec);
        if (ec) {
            // A descriptor released but not taken by its new context is nobody's: close it here.
            if (released >= 0 && !own.is_open()) ::close(released);
            socket.close(ignored);
            Left(address);
            return;
        }
        admitted_(std::move(own), std::move(address));
    }

    // Counts the connection in, or keeps it out. At an address's cap, the newest idle connection
    // of that address makes room (the clients behind one address, a proxy's or a NAT's, keep being
    // served); at the server's cap, the oldest idle connection of any address does.
    bool Admit(const std::string& address) {
        std::unique_lock lock(mutex_);
        int& count = perAddress_[address];
        bool overAddress = count >= caps_.maxPerAddress;
        lock.unlock();
        if (overAddress && !ledger_.DropNewestIdleOf(address) && !(caps_.makeRoom && caps_.makeRoom(address))) {
            lock.lock();
            if (auto it = perAddress_.find(address); it != perAddress_.end() && it->second <= 0) perAddress_.erase(it);
            return false;
        }
        if (!ledger_.Open()) {
            if (!ledger_.DropOldestIdle() && !(caps_.makeRoom && caps_.makeRoom(std::string()))) {
                lock.lock();
                if (auto it = perAddress_.find(address); it != perAddress_.end() && it->second <= 0) perAddress_.erase(it);
                return false;
            }
            ledger_.Opened();
        }
        lock.lock();
        ++perAddress_[address];
        return true;
    }

    ContextFor contextFor_;
    tcp::acceptor acceptor_;
    boost::asio::steady_timer timer_;
    ConnectionLedger& ledger_;
    ListenerCaps caps_;
    Admitted admitted_;
    Refused refused_;
    std::mutex mutex_;
    std::unordered_map<std::string, int> perAddress_;
    std::chrono::milliseconds pause_{0};
    int port_ = 0;
    bool closed_ = false;
};

}  // namespace server::web
