/*
 * Runs one WebSocket connection by polling. Open replaces the socket and sends the hello, and Poll
 * then drains received frames through Handle, reports a closed socket and sends pings while it is
 * open. The frame handler and the end handler are both called from inside Poll, and either may
 * call Open again. Nothing is received, reported or pinged unless the owner keeps calling Poll.
 */
#include "backend/WsClientSession.h"

#include <chrono>
#include <utility>

#include "backend/messages/WsFrames.h"
#include "engine/Log.h"
#include "engine/net/MsgPack.h"
#include "engine/net/WebSocket.h"

namespace {

// A steady clock, so changing the device's time neither hurries nor delays a ping.
int64_t SteadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

WsClientSession::WsClientSession(std::string logName, int64_t pingEveryMs, std::size_t maxFrameBytes, FrameHandler onFrame,
                                 EndHandler onEnd)
    : logName_(std::move(logName)),
      pingEveryMs_(pingEveryMs),
      maxFrameBytes_(maxFrameBytes),
      onFrame_(std::move(onFrame)),
      onEnd_(std::move(onEnd)) {}

WsClientSession::~WsClientSession() {
    if (socket_) socket_->Close();
}

void WsClientSession::Open(const std::string& url, std::string hello) {
    if (socket_) socket_->Close();
    reportedEnd_ = false;
    socket_ = engine::net::WebSocket::Connect(url, maxFrameBytes_);
    socket_->Send(std::move(hello));
    // Counting starts at Open, so the first ping is due one full interval later.
    lastPingMs_ = SteadyMs();
}

void WsClientSession::Close() {
    if (socket_) socket_->Close();
}

bool WsClientSession::IsAlive() const { return socket_ && socket_->state() != engine::net::WebSocket::State::Closed; }

bool WsClientSession::IsOpen() const { return socket_ && socket_->state() == engine::net::WebSocket::State::Open; }

void WsClientSession::Send(std::string frame) {
    if (socket_) socket_->Send(std::move(frame));
}

void WsClientSession::Poll() {
    if (!socket_) return;
    std::string frame;
    // A handler may connect again: the socket being read stays alive until the loop sees that.
    for (auto socket = socket_; socket == socket_ && socket->Receive(frame);) Handle(frame);
    // Checked after the loop, so frames received before the close are handed on ahead of the end.
    if (socket_->state() == engine::net::WebSocket::State::Closed) {
        if (reportedEnd_) return;
        // Set before the handler runs: an Open() inside it resets the flag for the new connection,
        // and setting it afterwards would silence that connection's end.
        reportedEnd_ = true;
        if (onEnd_) onEnd_(socket_->error());
        return;
    }
    const int64_t now = SteadyMs();
    if (socket_->state() == engine::net::WebSocket::State::Open && now - lastPingMs_ >= pingEveryMs_) {
        // Restarts from now, not from the due time, so a long gap between polls yields one ping
        // and no burst.
        lastPingMs_ = now;
        wsframes::Frame ping("ping", 1);
        ping.Key("t").Int(now);
        socket_->Send(ping.Take());
    }
}

void WsClientSession::Handle(const std::string& bytes) {
    msgpack::object_handle handle;
    try {
        // Bounded by the frame's size, so a header claiming millions of entries is refused
        // instead of allocated.
        handle = msgpack::unpack(bytes.data(), bytes.size(), nullptr, nullptr, engine::net::detail::LimitsFor(bytes.size()));
    } catch (const std::exception& e) {
        engine::Log::Error(logName_ + ": unreadable frame from the server: " + e.what());
        // Just this frame is dropped; the connection goes on.
        return;
    }
    // The decoded frame belongs to `handle` and is gone when this method returns, so a frame
    // handler must copy what it keeps.
    const msgpack::object& msg = handle.get();
    const std::string op(wsframes::Text(wsframes::Field(msg, "op")).value_or(""));
    if (onFrame_) onFrame_(op, msg);
}
