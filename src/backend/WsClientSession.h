#pragma once
// One client connection to a WebSocket service of the game's server (the chat, the rooms): the
// hello frame first, then per Poll() every frame that arrived, decoded and handed on by its "op";
// a ping when one is due; and the end of the connection reported once. What the frames mean is
// the owner's. Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <msgpack/object_fwd.hpp>

namespace engine::net {
class WebSocket;
}

class WsClientSession {
public:
    // A frame the server sent, with its "op" (empty when it has none).
    using FrameHandler = std::function<void(const std::string& op, const msgpack::object& frame)>;
    // The connection ended; `socketError` says why when the socket failed (empty when this side
    // or the server closed it cleanly).
    using EndHandler = std::function<void(const std::string& socketError)>;

    // `logName` starts the log lines ("chat", "rooms"); frames larger than `maxFrameBytes` end
    // the connection.
    WsClientSession(std::string logName, int64_t pingEveryMs, std::size_t maxFrameBytes, FrameHandler onFrame, EndHandler onEnd);
    ~WsClientSession();
    WsClientSession(const WsClientSession&) = delete;
    WsClientSession& operator=(const WsClientSession&) = delete;

    // Closes a connection still open (its end is not reported) and connects to `url` with
    // `hello` as the first frame.
    void Open(const std::string& url, std::string hello);
    // Closes from this side; the next Poll() reports the end.
    void Close();
    // Once Open() was called, until its end.
    bool IsAlive() const;
    // Connected and not closed.
    bool IsOpen() const;
    // Queued until the socket is open; nothing happens once it closed.
    void Send(std::string frame);
    // Hands on what arrived, reports an end once, then pings when `pingEveryMs` passed since the
    // last. A handler may Open() again: frames still queued on the old socket are dropped.
    void Poll();

private:
    void Handle(const std::string& bytes);

    std::string logName_;
    int64_t pingEveryMs_;
    std::size_t maxFrameBytes_;
    FrameHandler onFrame_;
    EndHandler onEnd_;
    std::shared_ptr<engine::net::WebSocket> socket_;
    bool reportedEnd_ = true;
    int64_t lastPingMs_ = 0;
};
