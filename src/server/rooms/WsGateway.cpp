// The only source of the server that includes Boost.Beast (it is slow to compile): everything else
// sees the gateway through WsGateway.h.
#include <utility>  // before Boost: its 1.74 headers use std::exchange without including it

#include "server/rooms/WsGateway.h"
#include "server/rooms/PvPIds.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <deque>
#include <future>
#include <thread>
#include <unordered_map>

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

// A reader this far behind is dropped rather than buffered without end.
constexpr std::size_t kMaxQueuedBytes = std::size_t{1} << 20;
constexpr auto kTickEvery = std::chrono::milliseconds(50);
constexpr std::string_view kRoomsPath = "/mp/v1";
constexpr std::string_view kChatPath = "/chat/v1";

}  // namespace

class Session;

struct WsGateway::Impl {
    asio::io_context io;
    tcp::acceptor acceptor{io};
    asio::steady_timer ticker{io};
    std::thread thread;
    RoomLimits limits;
    std::unique_ptr<RoomService> rooms;
    std::unique_ptr<chat::ChatService> chat;
    std::unordered_map<ConnectionId, std::shared_ptr<Session>> sessions;
    ConnectionId nextId = 1;
    int port = 0;
    bool stopped = false;

    void Accept();
    void Tick();
};

class Session : public std::enable_shared_from_this<Session> {
public:
    Session(WsGateway::Impl& gateway, tcp::socket socket, ConnectionId id) : gw_(gateway), ws_(std::move(socket)), id_(id) {}

    void Start() {
        auto self = shared_from_this();
        parser_.body_limit(0);
        parser_.header_limit(8 * 1024);
        http::async_read(ws_.next_layer(), buffer_, parser_, [self](beast::error_code ec, std::size_t) { self->OnRequest(ec); });
    }

    void Send(std::string frame) {
        if (closing_) return;
        queuedBytes_ += frame.size();
        if (queuedBytes_ > kMaxQueuedBytes) {
            Closed();
            closing_ = true;
            Abort();
            return;
        }
        queue_.push_back(std::move(frame));
        if (queue_.size() == 1) Write();
    }

    // Asked by the room service: what is queued (its last word) goes out first.
    void Close() {
        if (closing_) return;
        closing_ = true;
        if (queue_.empty()) CloseHandshake();
    }

    void Abort() {
        beast::error_code ignored;
        beast::get_lowest_layer(ws_).close(ignored);
        Forget();
    }

private:
    void OnRequest(beast::error_code ec) {
        if (ec) return Abort();
        auto self = shared_from_this();
        const auto& request = parser_.get();
        const std::string_view target(request.target().data(), request.target().size());
        chat_ = target == kChatPath && gw_.chat;
        if (!websocket::is_upgrade(request) || (target != kRoomsPath && !chat_)) {
            auto response = std::make_shared<http::response<http::string_body>>(http::status::not_found, request.version());
            response->set(http::field::content_type, "text/plain");
            response->body() = "not found\n";
            response->prepare_payload();
            http::async_write(ws_.next_layer(), *response, [self, response](beast::error_code, std::size_t) { self->Abort(); });
            return;
        }
        ws_.read_message_max(gw_.limits.maxFrameBytes);
        ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
        ws_.async_accept(request, [self](beast::error_code e) { self->OnAccept(e); });
    }

    void OnAccept(beast::error_code ec) {
        if (ec) return Abort();
        ws_.binary(true);
        open_ = true;
        buffer_.consume(buffer_.size());
        if (chat_) {
            gw_.chat->OnOpen(id_, SteadyMs());
        } else {
            gw_.rooms->OnOpen(id_, SteadyMs());
        }
        Read();
    }

    void Read() {
        auto self = shared_from_this();
        ws_.async_read(buffer_, [self](beast::error_code ec, std::size_t) { self->OnRead(ec); });
    }

    void OnRead(beast::error_code ec) {
        if (ec) return Lost();
        const std::string frame = beast::buffers_to_string(buffer_.data());
        buffer_.consume(buffer_.size());
        if (chat_) {
            gw_.chat->OnFrame(id_, frame, SteadyMs());
        } else {
            gw_.rooms->OnFrame(id_, frame, SteadyMs());
        }
        if (!closing_) Read();
    }

    void Write() {
        auto self = shared_from_this();
        ws_.async_write(asio::buffer(queue_.front()), [self](beast::error_code ec, std::size_t) { self->OnWrite(ec); });
    }

    void OnWrite(beast::error_code ec) {
        if (ec) return Lost();
        queuedBytes_ -= queue_.front().size();
        queue_.pop_front();
        if (!queue_.empty()) return Write();
        if (closing_) CloseHandshake();
    }

    void CloseHandshake() {
        auto self = shared_from_this();
        ws_.async_close(websocket::close_code::normal, [self](beast::error_code) { self->Abort(); });
    }

    // The peer went away or the socket failed: the room service keeps the player's place.
    void Lost() {
        if (open_ && !closing_) Closed();
        closing_ = true;
        Abort();
    }

    void Forget() { gw_.sessions.erase(id_); }

    void Closed() {
        if (chat_) {
            gw_.chat->OnClosed(id_, SteadyMs());
        } else {
            gw_.rooms->OnClosed(id_, SteadyMs());
        }
    }

    WsGateway::Impl& gw_;
    websocket::stream<tcp::socket> ws_;
    ConnectionId id_;
    beast::flat_buffer buffer_;
    http::request_parser<http::empty_body> parser_;
    std::deque<std::string> queue_;
    std::size_t queuedBytes_ = 0;
    bool open_ = false;
    bool closing_ = false;
    bool chat_ = false;  // served by the chat, else by the rooms
};

void WsGateway::Impl::Accept() {
    acceptor.async_accept([this](beast::error_code ec, tcp::socket socket) {
        if (ec == asio::error::operation_aborted || !acceptor.is_open()) return;
        if (!ec) {
            beast::error_code ignored;
            // One small frame a second per player: never hold it back for coalescing.
            socket.set_option(tcp::no_delay(true), ignored);
            const ConnectionId id = nextId++;
            auto session = std::make_shared<Session>(*this, std::move(socket), id);
            sessions[id] = session;
            session->Start();
        }
        Accept();
    });
}

void WsGateway::Impl::Tick() {
    ticker.expires_after(kTickEvery);
    ticker.async_wait([this](beast::error_code ec) {
        if (ec) return;
        rooms->Tick(SteadyMs());
        if (chat) chat->Tick(SteadyMs());
        Tick();
    });
}

WsGateway::WsGateway(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

WsGateway::~WsGateway() { Stop(); }

WsGateway::Started WsGateway::Start(const std::string& host, int port, RoomLimits limits,
                                    std::function<std::optional<std::string>(std::string_view)> authenticate,
                                    std::function<void(std::string_view)> log, Store* chatStore,
                                    chat::ChatLimits chatLimits) {
    Started result;
    auto impl = std::make_unique<Impl>();
    impl->limits = limits;
    Impl* raw = impl.get();
    RoomService::Callbacks callbacks;
    callbacks.authenticate = std::move(authenticate);
    callbacks.log = std::move(log);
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

    beast::error_code ec;
    const auto address = asio::ip::make_address(host, ec);
    if (ec) {
        result.error = "cannot listen on " + host + ": " + ec.message();
        return result;
    }
    const tcp::endpoint endpoint(address, static_cast<unsigned short>(port));
    impl->acceptor.open(endpoint.protocol(), ec);
    if (!ec) impl->acceptor.set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) impl->acceptor.bind(endpoint, ec);
    if (!ec) impl->acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        result.error = "cannot listen on " + host + ":" + std::to_string(port) + ": " + ec.message();
        return result;
    }
    impl->port = impl->acceptor.local_endpoint().port();
    impl->Accept();
    impl->Tick();
    impl->thread = std::thread([raw] { raw->io.run(); });
    result.gateway.reset(new WsGateway(std::move(impl)));
    return result;
}

int WsGateway::Port() const { return impl_->port; }

RoomService& WsGateway::rooms() { return *impl_->rooms; }

chat::ChatService* WsGateway::chat() { return impl_->chat.get(); }

void WsGateway::RunOnIoThread(const std::function<void()>& work) {
    if (impl_->stopped) return;
    std::promise<void> done;
    asio::post(impl_->io, [&] {
        work();
        done.set_value();
    });
    done.get_future().wait();
}

void WsGateway::Stop() {
    if (impl_->stopped) return;
    impl_->stopped = true;
    asio::post(impl_->io, [raw = impl_.get()] {
        beast::error_code ignored;
        raw->acceptor.close(ignored);
        raw->ticker.cancel();
        auto sessions = raw->sessions;
        for (auto& [id, session] : sessions) session->Abort();
        raw->io.stop();
    });
    if (impl_->thread.joinable()) impl_->thread.join();
}

}  // namespace server::rooms
