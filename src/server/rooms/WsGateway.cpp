// One of the two sources of the server that include Boost.Beast (it is slow to compile), with
// http/HttpFront.cpp: everything else sees the gateway through WsGateway.h.
#include <utility>  // before Boost: its 1.74 headers use std::exchange without including it

#include "server/rooms/WsGateway.h"
#include "server/rooms/PvPIds.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <algorithm>
#include <deque>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <future>
#include <thread>
#include <unordered_map>

#include "server/http/IoPool.h"
#include "server/http/Listener.h"
#include "server/http/MemoryBudget.h"

namespace server::rooms {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

int64_t SteadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

constexpr auto kTickEvery = std::chrono::milliseconds(50);
constexpr int kSendBufferBytes = 64 * 1024;
// How long a closing connection waits for the peer's answer to its close frame.
constexpr auto kCloseGrace = std::chrono::milliseconds(1000);
constexpr std::string_view kRoomsPath = "/mp/v1";
constexpr std::string_view kChatPath = "/chat/v1";

// What a path's connections are served by: the rooms and the chat see their connections the same
// way (opened, a frame, gone), so one session serves either.
class Endpoint {
public:
    virtual ~Endpoint() = default;
    virtual void Open(ConnectionId id, int64_t nowMs) = 0;
    virtual void Frame(ConnectionId id, std::string_view frame, int64_t nowMs) = 0;
    virtual void Closed(ConnectionId id, int64_t nowMs) = 0;
};

template <class Service>
class ServiceEndpoint final : public Endpoint {
public:
    explicit ServiceEndpoint(Service& service) : service_(service) {}
    void Open(ConnectionId id, int64_t nowMs) override { service_.OnOpen(id, nowMs); }
    void Frame(ConnectionId id, std::string_view frame, int64_t nowMs) override { service_.OnFrame(id, frame, nowMs); }
    void Closed(ConnectionId id, int64_t nowMs) override { service_.OnClosed(id, nowMs); }

private:
    Service& service_;
};

}  // namespace

class Session;

struct WsGateway::Impl {
    explicit Impl(asio::io_context* shared)
        : ownIo(shared ? nullptr : std::make_unique<asio::io_context>()), strand(asio::make_strand(shared ? *shared : *ownIo)) {}

    // The gateway's own context when it has no shared pool; either way every handler runs on
    // `strand`, one at a time, which orders each room's and channel's traffic.
    std::unique_ptr<asio::io_context> ownIo;
    asio::strand<asio::io_context::executor_type> strand;
    asio::steady_timer ticker{strand};
    std::thread thread;
    UpgradeLimits upgrade;
    // The server's connections over both listeners (the gateway's own when it runs alone).
    std::unique_ptr<web::ConnectionLedger> ownLedger;
    web::ConnectionLedger* ledger = nullptr;
    // What the readers' unsent frames draw on (the server's, shared with the HTTP bodies; it
    // outlives the gateway). Each session holds it too: a session still held by a handler queued
    // on the I/O threads gives its bytes back whenever it goes.
    std::shared_ptr<web::MemoryBudget> memory;
    std::shared_ptr<web::Listener> listener;
    web::IoPool* pool = nullptr;  // the shared threads, when the gateway runs on them
    // Set on the strand when the gateway stops: handlers still queued on a shared pool then
    // touch nothing of the services.
    bool halted = false;
    RoomLimits limits;
    std::unique_ptr<RoomService> rooms;
    std::unique_ptr<chat::ChatService> chat;
    // By path: "/mp/v1" the rooms, "/chat/v1" the chat when there is one.
    std::unordered_map<std::string, std::unique_ptr<Endpoint>> endpoints;
    std::unordered_map<ConnectionId, std::shared_ptr<Session>> sessions;
    ConnectionId nextId = 1;
    // Counts the upgrades as they finish: several finish within one millisecond, so their order
    // is told by this, not by the clock.
    uint64_t upgrades = 0;
    int port = 0;
    bool stopped = false;

    void Tick();
    // Drops the readers furthest behind (of `address`, unless empty) until `bytes` (and a little
    // more, so that one look serves many frames) are free; `asking`, the reader the frame is for,
    // is not dropped here. False when `asking` is the furthest behind, or nobody is behind.
    bool MakeRoom(std::size_t bytes, Session* asking, const std::string& address = {});
};

class Session : public std::enable_shared_from_this<Session> {
public:
    Session(WsGateway::Impl& gateway, tcp::socket socket, ConnectionId id, std::string address)
        : gw_(gateway), memory_(gateway.memory), ws_(std::move(socket)), id_(id), address_(std::move(address)) {}

    void Start() {
        auto self = shared_from_this();
        // Until its upgrade is done the connection is among those the server may let go first.
        std::weak_ptr<Session> weak = self;
        ticket_ = gw_.ledger->Unfinished(address_, [weak, strand = gw_.strand] {
            asio::post(strand, [weak] {
                if (auto s = weak.lock(); s && !s->gw_.halted) s->Abort();
            });
        });
        parser_.body_limit(0);
        parser_.header_limit(8 * 1024);
        // A client that connects and never finishes its upgrade is dropped.
        beast::get_lowest_layer(ws_).expires_after(gw_.upgrade.timeout);
        http::async_read(ws_.next_layer(), buffer_, parser_, [self](beast::error_code ec, std::size_t) { self->OnRequest(ec); });
    }

    ~Session() {
        if (queuedBytes_) memory_->GiveQueued(queuedBytes_);
    }

    // A reader that falls behind is dropped, by one rule for every connection: its unsent frames
    // may not pass its own cap, and when the server's memory budget has no room for a frame, the
    // readers furthest behind go (this one, when no other is further) until the frame fits. How
    // far behind a reader is is what it has not taken: the frames queued for it and the bytes
    // its socket still holds unsent. A reader that keeps up has its socket's buffer empty
    // whatever a burst queues for it for a moment; one that does not read has it full.
    void Send(std::string frame) {
        if (closing_) return;
        const std::size_t size = frame.size();
        if (queuedBytes_ + size > gw_.upgrade.maxQueuedBytes) return FallBehind();
        while (!memory_->TakeQueued(size)) {
            if (!gw_.MakeRoom(size, this)) return FallBehind();
        }
        queuedBytes_ += size;
        queue_.push_back(std::move(frame));
        if (queue_.size() == 1) Write();
    }

    // Waiting (frames queued) and not closing.
    bool Behind() const { return !closing_ && !queue_.empty(); }
    // Upgraded at least `graceMs` ago and not a frame since: a client says hello at once, so one
    // that has said nothing for that long is most likely holding its place on purpose.
    bool SilentFor(int64_t graceMs, int64_t nowMs) const { return open_ && !closing_ && !heard_ && nowMs - openedMs_ >= graceMs; }
    int64_t openedMs() const { return openedMs_; }
    uint64_t upgradeOrder() const { return upgradeOrder_; }
    // What it has not taken: its queue and what its socket holds unsent.
    std::size_t Owed() {
        int unsent = 0;
        if (::ioctl(beast::get_lowest_layer(ws_).socket().native_handle(), SIOCOUTQ, &unsent) != 0 || unsent < 0) unsent = 0;
        return queuedBytes_ + static_cast<std::size_t>(unsent);
    }
    const std::string& address() const { return address_; }
    std::size_t QueuedBytes() const { return queuedBytes_; }

    // Asked by the room service: what is queued (its last word) goes out first.
    void Close() {
        if (closing_) return;
        closing_ = true;
        if (queue_.empty()) CloseHandshake();
    }

    void Abort() {
        beast::error_code ignored;
        beast::get_lowest_layer(ws_).socket().close(ignored);
        // What is queued behind the frame being written goes back to the budget now; that frame
        // stays until its write, cut short by the close, is done with it.
        if (queue_.size() > 1) {
            std::size_t released = 0;
            for (auto it = std::next(queue_.begin()); it != queue_.end(); ++it) released += it->size();
            queue_.erase(std::next(queue_.begin()), queue_.end());
            queuedBytes_ -= released;
            memory_->GiveQueued(released);
        }
        Forget();
    }

private:
    void OnRequest(beast::error_code ec) {
        if (gw_.halted) return;
        auto self = shared_from_this();
        if (ec == http::error::header_limit) {
            // As the HTTP listener answers a head too large, rather than a silent drop.
            auto response = std::make_shared<http::response<http::string_body>>(http::status::request_header_fields_too_large, 11);
            response->set(http::field::content_type, "text/plain");
            response->set(http::field::connection, "close");
            response->body() = "the request's head is too large\n";
            response->prepare_payload();
            http::async_write(ws_.next_layer(), *response, [self, response](beast::error_code, std::size_t) { self->Abort(); });
            return;
        }
        if (ec) return Abort();
        const auto& request = parser_.get();
        const std::string_view target(request.target().data(), request.target().size());
        const auto served = gw_.endpoints.find(std::string(target));
        if (!websocket::is_upgrade(request) || served == gw_.endpoints.end()) {
            auto response = std::make_shared<http::response<http::string_body>>(http::status::not_found, request.version());
            response->set(http::field::content_type, "text/plain");
            response->body() = "not found\n";
            response->prepare_payload();
            http::async_write(ws_.next_layer(), *response, [self, response](beast::error_code, std::size_t) { self->Abort(); });
            return;
        }
        endpoint_ = served->second.get();
        ws_.read_message_max(gw_.limits.maxFrameBytes);
        // From here the WebSocket's own time limits apply (the handshake's answer and the close).
        beast::get_lowest_layer(ws_).expires_never();
        auto timeouts = websocket::stream_base::timeout::suggested(beast::role_type::server);
        timeouts.handshake_timeout = gw_.upgrade.timeout;
        ws_.set_option(timeouts);
        ws_.async_accept(request, [self](beast::error_code e) { self->OnAccept(e); });
    }

    void OnAccept(beast::error_code ec) {
        if (gw_.halted) return;
        if (ticket_ && !gw_.ledger->Busy(std::exchange(ticket_, 0))) return Abort();  // let go meanwhile
        if (ec) return Abort();
        ws_.binary(true);
        open_ = true;
        openedMs_ = SteadyMs();
        upgradeOrder_ = ++gw_.upgrades;
        buffer_.consume(buffer_.size());
        endpoint_->Open(id_, openedMs_);
        Read();
    }

    void Read() {
        auto self = shared_from_this();
        ws_.async_read(buffer_, [self](beast::error_code ec, std::size_t) { self->OnRead(ec); });
    }

    void OnRead(beast::error_code ec) {
        if (gw_.halted) return;
        if (ec) return Lost();
        const std::string frame = beast::buffers_to_string(buffer_.data());
        buffer_.consume(buffer_.size());
        heard_ = true;
        endpoint_->Frame(id_, frame, SteadyMs());
        if (!closing_) Read();
    }

    void Write() {
        auto self = shared_from_this();
        ws_.async_write(asio::buffer(queue_.front()), [self](beast::error_code ec, std::size_t) { self->OnWrite(ec); });
    }

    void OnWrite(beast::error_code ec) {
        const std::size_t written = queue_.front().size();
        queuedBytes_ -= written;
        memory_->GiveQueued(written);
        queue_.pop_front();
        if (gw_.halted) return;
        if (ec) return Lost();
        if (!queue_.empty()) return Write();
        if (closing_) CloseHandshake();
    }

    // The close frame goes out after the last word; a peer that never answers it (one that never
    // said hello, say) is let go a moment later rather than at the handshake's time limit, so the
    // services' deadlines hold as they are set.
    void CloseHandshake() {
        auto self = shared_from_this();
        closeGrace_.expires_after(kCloseGrace);
        closeGrace_.async_wait([self](beast::error_code ec) {
            if (!ec && !self->gw_.halted) self->Abort();
        });
        ws_.async_close(websocket::close_code::normal, [self](beast::error_code) {
            self->closeGrace_.cancel();
            self->Abort();
        });
    }

    // The peer went away or the socket failed: the room service keeps the player's place.
    void Lost() {
        if (gw_.halted) return;
        if (open_ && !closing_) Closed();
        closing_ = true;
        Abort();
    }

public:
    // Dropped for falling behind. A send is asked from inside a service's fan-out (a channel's
    // subscribers, a room's members): the service hears of the drop only after that loop is
    // done, or it would change the very set it walks.
    void FallBehind() {
        auto self = shared_from_this();
        closing_ = true;
        Abort();
        if (open_ && endpoint_)
            asio::post(gw_.strand, [self] {
                if (!self->gw_.halted) self->Closed();
            });
    }

private:
    void Forget() {
        if (forgotten_) return;
        forgotten_ = true;
        if (ticket_) gw_.ledger->Busy(std::exchange(ticket_, 0));
        gw_.listener->Left(address_);
        // Last: the map may hold the only reference to this session.
        gw_.sessions.erase(id_);
    }

    void Closed() {
        if (endpoint_) endpoint_->Closed(id_, SteadyMs());
    }

    WsGateway::Impl& gw_;
    std::shared_ptr<web::MemoryBudget> memory_;
    websocket::stream<beast::tcp_stream> ws_;
    asio::steady_timer closeGrace_{ws_.get_executor()};
    ConnectionId id_;
    std::string address_;
    bool forgotten_ = false;
    uint64_t ticket_ = 0;  // while upgrading: its entry among the connections let go first
    beast::flat_buffer buffer_;
    http::request_parser<http::empty_body> parser_;
    std::deque<std::string> queue_;
    std::size_t queuedBytes_ = 0;
    bool open_ = false;
    bool heard_ = false;  // a frame came since the upgrade
    int64_t openedMs_ = 0;
    uint64_t upgradeOrder_ = 0;
    bool closing_ = false;
    Endpoint* endpoint_ = nullptr;  // what serves the path it upgraded on
};

bool WsGateway::Impl::MakeRoom(std::size_t bytes, Session* asking, const std::string& address) {
    std::vector<std::pair<std::size_t, std::shared_ptr<Session>>> behind;
    for (auto& [id, session] : sessions) {
        if (!session->Behind() || (!address.empty() && session->address() != address)) continue;
        behind.emplace_back(session->Owed(), session);
    }
    const std::size_t asked = asking && asking->Behind() ? asking->Owed() : 0;
    std::sort(behind.begin(), behind.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    const std::size_t wanted = std::max(bytes, memory->share() / 64);
    std::size_t freed = 0;
    bool dropped = false;
    for (auto& [owed, session] : behind) {
        // For a newcomer at a cap (no frame asking), one reader is enough.
        if (freed >= wanted || session.get() == asking || owed <= asked || (!asking && dropped)) break;
        freed += session->QueuedBytes();
        session->FallBehind();
        dropped = true;
    }
    if (dropped || asking) return dropped;
    // A newcomer at a cap with nobody behind: the connection silent longest since its upgrade
    // (past the grace a slow client has) goes, rather than every newcomer waiting out the hello
    // deadlines of a crowd that never speaks.
    const int64_t now = SteadyMs();
    const int64_t graceMs = std::chrono::duration_cast<std::chrono::milliseconds>(web::ConnectionLedger::kUnfinishedGrace).count();
    std::shared_ptr<Session> silent;
    for (auto& [id, session] : sessions) {
        if (!session->SilentFor(graceMs, now) || (!address.empty() && session->address() != address)) continue;
        if (!silent || session->upgradeOrder() < silent->upgradeOrder()) silent = session;
    }
    if (!silent) return false;
    silent->FallBehind();
    return true;
}

void WsGateway::Impl::Tick() {
    ticker.expires_after(kTickEvery);
    ticker.async_wait([this](beast::error_code ec) {
        if (ec || halted) return;
        rooms->Tick(SteadyMs());
        if (chat) chat->Tick(SteadyMs());
        Tick();
    });
}

namespace {

// At a cap with no connection idle, the reader furthest behind (of the crowded address, or of any
// at the server's cap) makes room for the newcomer, or with none behind the one silent longest
// since its upgrade: a crowd of slow readers or of silent sockets behind one address does not
// keep that address's other clients out.
web::ListenerCaps Caps(WsGateway::Impl* gateway, const UpgradeLimits& upgrade) {
    web::ListenerCaps caps{upgrade.maxConnectionsPerAddress, nullptr};
    caps.makeRoom = [gateway](const std::string& address) { return gateway->MakeRoom(1, nullptr, address); };
    return caps;
}

}  // namespace

WsGateway::WsGateway(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

WsGateway::~WsGateway() { Stop(); }

WsGateway::Started WsGateway::Start(const std::string& host, int port, RoomLimits limits,
                                    std::function<std::optional<std::string>(std::string_view)> authenticate,
                                    std::function<void(std::string_view)> log, Store* chatStore,
                                    chat::ChatLimits chatLimits, web::IoPool* pool,
                                    UpgradeLimits upgrade, web::ConnectionLedger* ledger, chat::ChatRelay* chatRelay,
                                    RoomDirectory* roomDirectory, pubsub::AttemptLog* attempts) {
    Started result;
    auto impl = std::make_unique<Impl>(pool ? &pool->io() : nullptr);
    if (!ledger) impl->ownLedger = std::make_unique<web::ConnectionLedger>(upgrade.maxConnections);
    impl->ledger = ledger ? ledger : impl->ownLedger.get();
    impl->memory = upgrade.memory ? std::shared_ptr<web::MemoryBudget>(std::shared_ptr<void>(), upgrade.memory)
                                  : std::make_shared<web::MemoryBudget>(upgrade.ownBudgetBytes);
    impl->limits = limits;
    impl->upgrade = upgrade;
    impl->pool = pool;
    Impl* raw = impl.get();
    RoomService::Callbacks callbacks;
    callbacks.authenticate = std::move(authenticate);
    callbacks.log = std::move(log);
    callbacks.directory = roomDirectory;
    callbacks.attempts = attempts;
    callbacks.send = [raw](ConnectionId id, std::string frame) {
        if (auto it = raw->sessions.find(id); it != raw->sessions.end()) it->second->Send(std::move(frame));
    };
    callbacks.close = [raw](ConnectionId id) {
        if (auto it = raw->sessions.find(id); it != raw->sessions.end()) it->second->Close();
    };
    if (chatStore) {
        chat::ChatService::Callbacks chatCallbacks;
        chatCallbacks.authenticate = callbacks.authenticate;
        chatCallbacks.log = callbacks.log;
        chatCallbacks.send = callbacks.send;
        chatCallbacks.close = callbacks.close;
        chatCallbacks.relay = chatRelay;
        impl->chat = std::make_unique<chat::ChatService>(std::move(chatCallbacks), *chatStore, chatLimits);
    }
    if (chatStore) {
        callbacks.ownsPvPId = BoundAccountCheck(*chatStore);
        // The rooms run on the steady clock; the board stamps a settled record with the wall's.
        callbacks.matchEnded = [chatStore, log = callbacks.log](const pvp::RefereedMatch& match, int64_t) {
            const int64_t wallMs =
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
            if (!pvp::SettleMatch(*chatStore, match, wallMs) && log) log("rooms: the league points of a match could not be stored");
        };
    }
    impl->rooms = std::make_unique<RoomService>(std::move(callbacks), limits);
    impl->endpoints[std::string(kRoomsPath)] = std::make_unique<ServiceEndpoint<RoomService>>(*impl->rooms);
    if (impl->chat) impl->endpoints[std::string(kChatPath)] = std::make_unique<ServiceEndpoint<chat::ChatService>>(*impl->chat);

    impl->listener = std::make_shared<web::Listener>(impl->strand, nullptr, *impl->ledger, Caps(raw, upgrade));
    if (std::string error = impl->listener->Bind(host, port); !error.empty()) {
        result.error = error;
        return result;
    }
    impl->port = impl->listener->Port();
    impl->listener->Start(
        [raw](tcp::socket socket, std::string address) {
            if (raw->halted) return;
            beast::error_code ignored;
            // One small frame a second per player: never hold it back for coalescing.
            socket.set_option(tcp::no_delay(true), ignored);
            // A fixed send buffer rather than the system's, which grows to megabytes for a reader
            // that does not read: what waits for a reader waits in its queue, where the memory
            // budget counts it.
            socket.set_option(asio::socket_base::send_buffer_size(kSendBufferBytes), ignored);
            const ConnectionId id = raw->nextId++;
            auto session = std::make_shared<Session>(*raw, std::move(socket), id, std::move(address));
            raw->sessions[id] = session;
            session->Start();
        },
        nullptr);
    impl->Tick();
    if (impl->ownIo) impl->thread = std::thread([raw] { raw->ownIo->run(); });
    result.gateway.reset(new WsGateway(std::move(impl)));
    return result;
}

int WsGateway::Port() const { return impl_->port; }

RoomService& WsGateway::rooms() { return *impl_->rooms; }

chat::ChatService* WsGateway::chat() { return impl_->chat.get(); }

void WsGateway::RunOnIoThread(const std::function<void()>& work) {
    if (impl_->stopped) return;
    std::promise<void> done;
    asio::post(impl_->strand, [&] {
        work();
        done.set_value();
    });
    done.get_future().wait();
}

void WsGateway::Relayed(std::string message) {
    if (impl_->stopped) return;
    asio::post(impl_->strand, [raw = impl_.get(), message = std::move(message)] {
        if (raw->halted || !raw->chat) return;
        raw->chat->OnRelayed(message, SteadyMs());
    });
}

void WsGateway::Stop() {
    if (impl_->stopped) return;
    impl_->stopped = true;
    auto halted = std::make_shared<std::promise<void>>();
    auto waited = halted->get_future();
    asio::post(impl_->strand, [raw = impl_.get(), halted] {
        raw->listener->CloseNow();
        raw->ticker.cancel();
        auto sessions = raw->sessions;
        for (auto& [id, session] : sessions) session->Abort();
        raw->halted = true;
        if (raw->ownIo) raw->ownIo->stop();
        halted->set_value();
    });
    if (impl_->thread.joinable()) impl_->thread.join();
    // On a shared pool whose threads are not running, the halt never runs: nothing is left to
    // wait for.
    if (!impl_->pool || impl_->pool->Running()) waited.wait_for(std::chrono::seconds(2));
}

}  // namespace server::rooms
