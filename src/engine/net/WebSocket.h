#pragma once
// A WebSocket client of binary frames, moved forward once per frame like the HTTP exchanges:
// WebSocket::PollAll(), called by the frame loop, runs what the sockets have to do without
// waiting. Only this machine is ever asked: an address whose host is not loopback closes at once
// with an error, without a name look-up or a connection. Main thread only.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace engine::net {

class WebSocket {
public:
    enum class State { Connecting, Open, Closed };

    // "ws://HOST:PORT/PATH" with HOST 127.x.x.x, [::1] or localhost. Frames larger than
    // `maxFrameBytes` end the connection.
    static std::shared_ptr<WebSocket> Connect(std::string_view url, std::size_t maxFrameBytes = std::size_t{64} << 10);
    ~WebSocket();
    WebSocket(const WebSocket&) = delete;
    WebSocket& operator=(const WebSocket&) = delete;

    State state() const;
    // Why the socket closed (empty while it has not, or when this side closed it).
    const std::string& error() const;
    // Queues one binary frame; frames sent while connecting go out once the socket is open.
    // Nothing happens on a closed socket.
    void Send(std::string frame);
    // Takes the oldest frame received, if any.
    bool Receive(std::string& frame);
    // Closes from this side; the state is Closed at once.
    void Close();

    static void PollAll();
    static bool IsLoopbackUrl(std::string_view url);

    struct Impl;

private:
    explicit WebSocket(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}
    std::shared_ptr<Impl> impl_;
};

}  // namespace engine::net
