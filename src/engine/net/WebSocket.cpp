// The only source of the engine that includes Boost.Beast (it is slow to compile).
#include <utility>  // before Boost: its 1.74 headers use std::exchange without including it

#include "engine/net/WebSocket.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <deque>
#include <optional>

namespace engine::net {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

// One context serves every socket. Its handlers run only inside PollAll, so they need no locking
// against callers on that same thread.
asio::io_context& Io() {
    static asio::io_context io;
    return io;
}

struct Target {
    tcp::endpoint endpoint;
    // The authority as written, port included: "localhost:9000" stays so here although the
    // endpoint holds 127.0.0.1.
    std::string hostHeader;
    std::string path;
};

// Parses "ws://HOST:PORT/PATH" for a loopback HOST; no name is ever looked up.
std::optional<Target> ParseLoopback(std::string_view url) {
    constexpr std::string_view scheme = "ws://";
    if (url.substr(0, scheme.size()) != scheme) return std::nullopt;
    std::string_view rest = url.substr(scheme.size());
    const auto slash = rest.find('/');
    std::string_view authority = rest.substr(0, slash);
    std::string path = slash == std::string_view::npos ? "/" : std::string(rest.substr(slash));
    std::string host;
    std::string_view port;
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        // The port is required. In "[::1]:9000" the bracket closes at index 4, a colon must follow
        // at 5, and the port starts at 6.
        if (close == std::string_view::npos || close + 1 >= authority.size() || authority[close + 1] != ':') return std::nullopt;
        host = std::string(authority.substr(1, close - 1));
        port = authority.substr(close + 2);
    } else {
        const auto colon = authority.rfind(':');
        if (colon == std::string_view::npos) return std::nullopt;
        host = std::string(authority.substr(0, colon));
        port = authority.substr(colon + 1);
    }
    // At most five digits means stoi sees 99999 at the highest, so it cannot throw; the range test
    // below then rejects 0 and anything above 65535.
    if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    const int number = std::stoi(std::string(port));
    if (number <= 0 || number > 65535) return std::nullopt;
    if (host == "localhost") host = "127.0.0.1";
    beast::error_code ec;
    // Accepts numeric addresses only, so any name other than "localhost" ends here as an error.
    const auto address = asio::ip::make_address(host, ec);
    if (ec) return std::nullopt;
    const bool loopback = address.is_v4() ? (address.to_v4().to_uint() >> 24) == 127 : address.to_v6().is_loopback();
    if (!loopback) return std::nullopt;
    Target t;
    t.endpoint = tcp::endpoint(address, static_cast<unsigned short>(number));
    t.hostHeader = std::string(authority);
    t.path = std::move(path);
    return t;
}

}  // namespace

// Each pending handler holds a shared pointer to this object, so it outlives the WebSocket until
// the last handler has run.
struct WebSocket::Impl : std::enable_shared_from_this<Impl> {
    websocket::stream<tcp::socket> ws{Io()};
    State state = State::Connecting;
    std::string error;
    // While writing is true the front element is the frame being sent and must stay in place.
    std::deque<std::string> outgoing;
    std::deque<std::string> incoming;
    beast::flat_buffer buffer;
    bool writing = false;
    Target target;

    // The first reason is the one kept. Closing the socket makes pending operations end with
    // errors, and their handlers return early on seeing Closed.
    void Fail(const std::string& why) {
        if (state == State::Closed) return;
        state = State::Closed;
        error = why;
        beast::error_code ignored;
        beast::get_lowest_layer(ws).close(ignored);
    }

    void Start() {
        auto self = shared_from_this();
        beast::get_lowest_layer(ws).async_connect(target.endpoint, [self](beast::error_code ec) {
            if (self->state == State::Closed) return;
            if (ec) return self->Fail("cannot connect: " + ec.message());
            beast::error_code ignored;
            // One small frame at a time, each wanted at once: no coalescing.
            beast::get_lowest_layer(self->ws).set_option(tcp::no_delay(true), ignored);
            self->ws.async_handshake(self->target.hostHeader, self->target.path, [self](beast::error_code e) {
                if (self->state == State::Closed) return;
                if (e) return self->Fail("handshake failed: " + e.message());
                self->ws.binary(true);
                // Has to be set before Write, which does nothing unless the state is Open. That
                // call sends the frames queued while connecting.
                self->state = State::Open;
                self->Read();
                self->Write();
            });
        });
    }

    // Keeps one read pending at a time, each started by the handler of the one before.
    void Read() {
        auto self = shared_from_this();
        ws.async_read(buffer, [self](beast::error_code ec, std::size_t) {
            if (self->state == State::Closed) return;
            if (ec) return self->Fail(ec == websocket::error::closed ? "closed by the server" : "connection lost: " + ec.message());
            self->incoming.push_back(beast::buffers_to_string(self->buffer.data()));
            // Without this the next message would be appended to the one just stored.
            self->buffer.consume(self->buffer.size());
            self->Read();
        });
    }

    // The stream allows one write at a time, so further frames wait in the queue and the handler
    // starts the next.
    void Write() {
        if (writing || outgoing.empty() || state != State::Open) return;
        writing = true;
        auto self = shared_from_this();
        // asio::buffer only refers to the string, so the frame is popped in the handler and not
        // here. Appending to a deque leaves references to its elements valid.
        ws.async_write(asio::buffer(outgoing.front()), [self](beast::error_code ec, std::size_t) {
            self->writing = false;
            if (self->state == State::Closed) return;
            if (ec) return self->Fail("connection lost: " + ec.message());
            self->outgoing.pop_front();
            self->Write();
        });
    }
};

// A refused address still yields an object, already Closed and with its error set, so callers
// handle it like a lost connection.
std::shared_ptr<WebSocket> WebSocket::Connect(std::string_view url, std::size_t maxFrameBytes) {
    auto impl = std::make_shared<Impl>();
    auto target = ParseLoopback(url);
    if (!target) {
        impl->state = State::Closed;
        impl->error = "refused: " + std::string(url) + " is not a ws:// address on this machine";
    } else {
        impl->target = std::move(*target);
        // A longer message makes the read fail, which closes the socket through Fail.
        impl->ws.read_message_max(maxFrameBytes);
        impl->Start();
    }
    return std::shared_ptr<WebSocket>(new WebSocket(std::move(impl)));
}

WebSocket::~WebSocket() { Close(); }

WebSocket::State WebSocket::state() const { return impl_->state; }
const std::string& WebSocket::error() const { return impl_->error; }

void WebSocket::Send(std::string frame) {
    if (impl_->state == State::Closed) return;
    impl_->outgoing.push_back(std::move(frame));
    impl_->Write();
}

// Does not look at the state, so frames that arrived before a close can still be collected.
bool WebSocket::Receive(std::string& frame) {
    if (impl_->incoming.empty()) return false;
    frame = std::move(impl_->incoming.front());
    impl_->incoming.pop_front();
    return true;
}

void WebSocket::Close() {
    if (impl_->state == State::Closed) return;
    const bool open = impl_->state == State::Open;
    // Set before anything else so that handlers still pending return without recording an error.
    impl_->state = State::Closed;
    // A close may not start while a write is under way: then the socket just ends.
    if (!open || impl_->writing) {
        beast::error_code ignored;
        beast::get_lowest_layer(impl_->ws).close(ignored);
        return;
    }
    // A clean close: the server sees the player leave at once rather than after a time-out.
    auto impl = impl_;
    // The captured pointer keeps the stream alive until the closing handshake ends, even when the
    // destructor called Close. It advances only while PollAll is being called.
    impl->ws.async_close(websocket::close_code::normal, [impl](beast::error_code) {
        beast::error_code ignored;
        beast::get_lowest_layer(impl->ws).close(ignored);
    });
}

void WebSocket::PollAll() {
    auto& io = Io();
    // A context that runs out of work stops, and poll would then return at once without running
    // later handlers.
    if (io.stopped()) io.restart();
    io.poll();
}

bool WebSocket::IsLoopbackUrl(std::string_view url) { return ParseLoopback(url).has_value(); }

}  // namespace engine::net
