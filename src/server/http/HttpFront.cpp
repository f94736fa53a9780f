// One of the two sources of the server that include Boost.Beast (it is slow to compile), with
// rooms/WsGateway.cpp: the rest of the server sees the front through HttpFront.h and Http.h.
#include <utility>  // before Boost: its 1.74 headers use std::exchange without including it

#include "server/http/HttpFront.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <algorithm>
#include <future>
#include <mutex>
#include <optional>
#include <strings.h>
#include <unordered_map>
#include <vector>

#include "server/http/Http.h"
#include "server/http/IoPool.h"
#include "server/http/Listener.h"
#include "server/http/MemoryBudget.h"

namespace server::web {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace bhttp = beast::http;
using tcp = asio::ip::tcp;

namespace {

constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
constexpr std::string_view kTooMany =
    "HTTP/1.1 503 Service Unavailable\r\nContent-Type: text/plain\r\nContent-Length: 22\r\nRetry-After: 1\r\n"
    "Connection: close\r\n\r\ntoo many connections\r\n";

class Connection;

}  // namespace

// The bytes that bodies still being read may hold, out of the server's memory budget (shared with
// the WebSocket readers' queues): a body is read only once its declared length (or, for one sent in
// chunks, the largest body taken) fits. One client address may hold a sixteenth of the budget (or
// one largest body, if more), so a few addresses that stall their bodies leave the rest for
// everyone else.
class BodyBudget {
public:
    BodyBudget(MemoryBudget& memory, std::size_t largestBody)
        : memory_(memory), perAddress_(std::max(memory.total() / 16, std::min(memory.total(), largestBody))) {}
    bool Take(const std::string& address, std::size_t bytes) {
        std::lock_guard lock(mutex_);
        std::size_t& held = held_[address];
        if (held + bytes > perAddress_ || !memory_.TakeBody(bytes)) {
            if (held == 0) held_.erase(address);
            return false;
        }
        held += bytes;
        return true;
    }
    void Give(const std::string& address, std::size_t bytes) {
        std::lock_guard lock(mutex_);
        memory_.GiveBody(bytes);
        if (auto it = held_.find(address); it != held_.end() && (it->second -= bytes) == 0) held_.erase(it);
    }

private:
    std::mutex mutex_;
    MemoryBudget& memory_;
    const std::size_t perAddress_;
    std::unordered_map<std::string, std::size_t> held_;
};

struct HttpFront::Impl : std::enable_shared_from_this<HttpFront::Impl> {
    Impl(IoPool& p, const Router& r, FrontLimits l, ConnectionLedger* shared, MemoryBudget* sharedMemory)
        : pool(p), router(r), limits(l), ownLedger(shared ? nullptr : std::make_unique<ConnectionLedger>(l.maxConnections)),
          ledger(shared ? *shared : *ownLedger),
          ownMemory(sharedMemory ? nullptr : std::make_unique<MemoryBudget>(l.bodyBudgetBytes)),
          bodies(sharedMemory ? *sharedMemory : *ownMemory,
                 r.MaxBodyBytes() > 0 ? std::min(l.maxBodyBytes, r.MaxBodyBytes()) : l.maxBodyBytes) {
        if (r.MaxBodyBytes() > 0) limits.maxBodyBytes = std::min(limits.maxBodyBytes, r.MaxBodyBytes());
    }

    IoPool& pool;
    const Router& router;
    FrontLimits limits;
    std::unique_ptr<ConnectionLedger> ownLedger;
    ConnectionLedger& ledger;
    std::unique_ptr<MemoryBudget> ownMemory;
    BodyBudget bodies;
    std::shared_ptr<Listener> listener;
    int port = 0;
    bool stopped = false;

    std::mutex mutex;  // guards the map below
    std::unordered_map<Connection*, std::weak_ptr<Connection>> live;

    void Left(Connection* connection, const std::string& address);
};

namespace {

class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(std::shared_ptr<HttpFront::Impl> front, tcp::socket socket, std::string address)
        : front_(std::move(front)), stream_(std::move(socket)), address_(std::move(address)) {}
    ~Connection() {
        ReleaseBody();
        if (ticket_) front_->ledger.Busy(ticket_);
        front_->Left(this, address_);
    }

    void Start() { WaitForRequest(front_->limits.headerTimeout); }

    // Closes the socket on the connection's own strand (the front is stopping).
    void CloseFromOutside(std::shared_ptr<std::promise<void>> done) {
        asio::post(stream_.get_executor(), [self = shared_from_this(), done] {
            beast::error_code ignored;
            self->stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
            self->stream_.close();
            done->set_value();
        });
    }

private:
    // Closes the connection on its own strand, from any thread (the ledger lets it go).
    static std::function<void()> CloserOf(std::weak_ptr<Connection> weak) {
        return [weak] {
            if (auto c = weak.lock()) {
                asio::post(c->stream_.get_executor(), [c] {
                    beast::error_code ignored;
                    c->stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
                    c->stream_.close();
                });
            }
        };
    }

    // Waits for the first byte of the next request for at most `wait`; the head's own time limit
    // starts with it, so an idle kept-alive connection can wait longer than a slow head.
    // Meanwhile the connection is idle: the server may let it go to make room for a new one.
    void WaitForRequest(std::chrono::milliseconds wait) {
        if (buffer_.size() > 0) return ReadHead();
        stream_.expires_after(wait);
        auto self = shared_from_this();
        std::weak_ptr<Connection> weak = self;
        ticket_ = front_->ledger.Idle(address_, CloserOf(weak));
        stream_.async_read_some(buffer_.prepare(4096), [self, weak](beast::error_code ec, std::size_t n) {
            const bool kept = self->front_->ledger.Busy(std::exchange(self->ticket_, 0));
            if (ec || !kept) return self->Close();
            self->buffer_.commit(n);
            // Until its head is whole it may still be let go at the server's cap, once it has
            // taken long (one holding a descriptor on purpose).
            self->ticket_ = self->front_->ledger.Unfinished(self->address_, CloserOf(weak));
            self->ReadHead();
        });
    }

    void ReadHead() {
        parser_.emplace();
        parser_->header_limit(static_cast<std::uint32_t>(front_->limits.maxHeaderBytes));
        parser_->body_limit(front_->limits.maxBodyBytes);
        stream_.expires_after(front_->limits.headerTimeout);
        auto self = shared_from_this();
        bhttp::async_read_header(stream_, buffer_, *parser_, [self](beast::error_code ec, std::size_t) { self->OnHead(ec); });
    }

    void OnHead(beast::error_code ec) {
        if (ticket_ && !front_->ledger.Busy(std::exchange(ticket_, 0))) return Close();  // let go meanwhile
        if (ec) return Refuse(ec);
        const auto& head = parser_->get();
        auto allowance = front_->limits.bodyTimeout;
        const auto length = parser_->content_length();
        if (length) {
            if (*length > front_->limits.maxBodyBytes) return Answer(413, "the body is too large\n");
            allowance += std::chrono::milliseconds(*length * 1000 / std::max<std::size_t>(front_->limits.minBodyRate, 1));
        }
        stream_.expires_after(allowance);
        if (parser_->is_done()) return OnBody({});
        // The body's buffer comes out of the server's budget for unfinished bodies; when that is
        // spent the request is turned away at once rather than held.
        const std::size_t wanted = length ? static_cast<std::size_t>(*length) : front_->limits.maxBodyBytes;
        if (!front_->bodies.Take(address_, wanted)) return Answer(503, "the server is busy; try again\n");
        heldBody_ = wanted;
        const auto expect = head[bhttp::field::expect];
        auto self = shared_from_this();
        if (!expect.empty() && ::strncasecmp(expect.data(), "100-continue", std::min<std::size_t>(expect.size(), 12)) == 0 &&
            expect.size() == 12) {
            asio::async_write(stream_, asio::buffer(kContinue.data(), kContinue.size()),
                              [self](beast::error_code e, std::size_t) {
                                  if (e) return self->Close();
                                  self->ReadBody();
                              });
            return;
        }
        ReadBody();
    }

    void ReadBody() {
        auto self = shared_from_this();
        bhttp::async_read(stream_, buffer_, *parser_, [self](beast::error_code ec, std::size_t) { self->OnBody(ec); });
    }

    void ReleaseBody() {
        if (heldBody_) front_->bodies.Give(address_, std::exchange(heldBody_, 0));
    }

    void OnBody(beast::error_code ec) {
        ReleaseBody();
        if (ec) return Refuse(ec);
        auto message = parser_->release();
        parser_.reset();
        Request request;
        request.method = std::string(message.method_string());
        request.target = std::string(message.target());
        for (const auto& field : message) request.headers.emplace(std::string(field.name_string()), std::string(field.value()));
        request.body = std::move(message.body());
        request.remote_addr = address_;
        keepAlive_ = message.keep_alive();
        version_ = message.version();
        Response response;
        const bool head = request.method == "HEAD";
        if (!CompleteRequest(request)) {
            response.status = 400;
            response.set_content("the request does not read\n", "text/plain");
            front_->router.Finish(request, response);
            keepAlive_ = false;
        } else if (front_->pool.HandsOff()) {
            // A handler thread answers; the answer is written back on this connection's thread.
            // Nothing else of the connection runs meanwhile: no read is pending until it is written.
            auto self = shared_from_this();
            const bool handed = front_->pool.Hand([self, request = std::move(request), head]() mutable {
                Response answer;
                self->front_->router.Serve(request, answer);
                asio::post(self->stream_.get_executor(),
                           [self, answer = std::move(answer), head]() mutable { self->Write(std::move(answer), head); });
            });
            if (!handed) Close();  // the server is stopping
            return;
        } else {
            front_->router.Serve(request, response);
        }
        Write(std::move(response), head);
    }

    // A request that failed before it was whole: a time-out or a dropped peer just closes, a
    // malformed or oversized one is told why first.
    void Refuse(beast::error_code ec) {
        if (ec == bhttp::error::body_limit) return Answer(413, "the body is too large\n");
        if (ec == bhttp::error::header_limit) return Answer(431, "the request's head is too large\n");
        if (&ec.category() == &bhttp::make_error_code(bhttp::error::bad_target).category() &&
            ec != bhttp::error::end_of_stream && ec != bhttp::error::partial_message) {
            return Answer(400, "the request does not read\n");
        }
        Close();
    }

    void Answer(int status, const char* text) {
        keepAlive_ = false;
        Request request;
        request.remote_addr = address_;
        Response response;
        response.status = status;
        response.set_content(text, "text/plain");
        if (status == 503) response.set_header("Retry-After", "1");
        front_->router.Finish(request, response);
        Write(std::move(response), false);
    }

    void Write(Response response, bool head) {
        answer_ = {};
        answer_.version(version_);
        answer_.result(static_cast<unsigned>(response.status));
        for (const auto& [name, value] : response.headers) answer_.insert(name, value);
        const bool bodiless = response.status < 200 || response.status == 204 || response.status == 304;
        if (!bodiless) answer_.content_length(response.body.size());
        if (!bodiless && !head) answer_.body() = std::move(response.body);
        answer_.keep_alive(keepAlive_);
        stream_.expires_after(front_->limits.writeTimeout);
        auto self = shared_from_this();
        bhttp::async_write(stream_, answer_, [self](beast::error_code ec, std::size_t) {
            if (ec || !self->keepAlive_) return self->Close();
            self->answer_ = {};
            self->WaitForRequest(self->front_->limits.idleTimeout);
        });
    }

    void Close() {
        ReleaseBody();
        if (ticket_) front_->ledger.Busy(std::exchange(ticket_, 0));
        beast::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
        stream_.close();
    }

    std::shared_ptr<HttpFront::Impl> front_;
    beast::tcp_stream stream_;
    std::string address_;
    beast::flat_buffer buffer_;
    std::optional<bhttp::request_parser<bhttp::string_body>> parser_;
    bhttp::response<bhttp::string_body> answer_;
    unsigned version_ = 11;
    bool keepAlive_ = true;
    uint64_t ticket_ = 0;      // while idle: its entry among the server's idle connections
    std::size_t heldBody_ = 0;  // what its unfinished body holds of the budget
};

}  // namespace

void HttpFront::Impl::Left(Connection* connection, const std::string& address) {
    {
        std::lock_guard lock(mutex);
        live.erase(connection);
    }
    listener->Left(address);
}

HttpFront::HttpFront(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}

HttpFront::~HttpFront() { Stop(); }

HttpFront::Started HttpFront::Start(IoPool& pool, const std::string& host, int port, const Router& router, FrontLimits limits,
                                    ConnectionLedger* ledger, MemoryBudget* memory) {
    Started result;
    auto impl = std::make_shared<Impl>(pool, router, limits, ledger, memory);
    impl->listener = std::make_shared<Listener>(asio::make_strand(pool.io()), [&pool]() -> asio::io_context& { return pool.Next(); },
                                                impl->ledger, ListenerCaps{impl->limits.maxConnectionsPerAddress, nullptr});
    if (std::string error = impl->listener->Bind(host, port); !error.empty()) {
        result.error = error;
        return result;
    }
    impl->port = impl->listener->Port();
    std::weak_ptr<Impl> weak = impl;
    impl->listener->Start(
        [weak](tcp::socket socket, std::string address) {
            auto self = weak.lock();
            if (!self) return;
            beast::error_code ignored;
            // Every answer leaves whole in one write; never hold its last segment for an ACK.
            socket.set_option(tcp::no_delay(true), ignored);
            auto connection = std::make_shared<Connection>(self, std::move(socket), std::move(address));
            {
                std::lock_guard lock(self->mutex);
                self->live.emplace(connection.get(), connection);
            }
            connection->Start();
        },
        [](tcp::socket& socket) {
            beast::error_code ignored;
            asio::write(socket, asio::buffer(kTooMany.data(), kTooMany.size()), ignored);
        });
    result.front.reset(new HttpFront(std::move(impl)));
    return result;
}

int HttpFront::Port() const { return impl_->port; }

void HttpFront::Stop() {
    if (impl_->stopped) return;
    impl_->stopped = true;
    std::vector<std::future<void>> waits;
    auto closed = std::make_shared<std::promise<void>>();
    waits.push_back(closed->get_future());
    asio::post(impl_->pool.io(), [impl = impl_, closed] {
        impl->listener->Stop();
        closed->set_value();
    });
    std::vector<std::shared_ptr<Connection>> open;
    {
        std::lock_guard lock(impl_->mutex);
        for (auto& [raw, weak] : impl_->live) {
            if (auto connection = weak.lock()) open.push_back(std::move(connection));
        }
    }
    for (auto& connection : open) {
        auto done = std::make_shared<std::promise<void>>();
        waits.push_back(done->get_future());
        connection->CloseFromOutside(done);
    }
    open.clear();
    // The closes run on the I/O threads; when those are not running, nothing is left to wait for.
    if (!impl_->pool.Running()) return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (auto& wait : waits) wait.wait_until(deadline);
}

}  // namespace server::web
