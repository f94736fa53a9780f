#pragma once
// A WebSocket client over one raw loopback socket, for the tests and benchmarks that bring the
// server a crowd: it writes masked binary frames and reads only when told to, so a client can be a
// reader that never reads. Its receive buffer can be made small before it connects, so what the
// server owes it waits in the server's queue rather than in the kernel's. Frames as the server
// sends them (unmasked, fragments of a message taken one by one).
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "support/LoopbackHttp.h"

namespace loopback {

class RawWebSocket {
public:
    // Connects to 127.0.0.1:port from `from` (a loopback address) and upgrades on `path`;
    // `receiveBuffer` 0 keeps the system's.
    RawWebSocket(int port, const std::string& path, int receiveBuffer = 0, const std::string& from = "127.0.0.1") {
        using namespace std::chrono_literals;
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        inet_pton(AF_INET, from.c_str(), &local.sin_addr);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local);
        if (receiveBuffer > 0) setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        const int on = 1;
        setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<uint16_t>(port));
        inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) return;
        const std::string upgrade = "GET " + path +
                                    " HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                                    "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
        if (!SendAll(fd_, upgrade, 2s)) return;
        std::string head;
        const auto until = std::chrono::steady_clock::now() + 5s;
        while (head.find("\r\n\r\n") == std::string::npos && std::chrono::steady_clock::now() < until) {
            char byte;
            if (::recv(fd_, &byte, 1, 0) != 1) return;  // one byte at a time: nothing past the head
            head += byte;
        }
        open_ = head.rfind("HTTP/1.1 101", 0) == 0;
    }
    ~RawWebSocket() {
        if (fd_ >= 0) ::close(fd_);
    }
    RawWebSocket(const RawWebSocket&) = delete;
    RawWebSocket& operator=(const RawWebSocket&) = delete;

    bool open() const { return open_; }
    int fd() const { return fd_; }

    // One binary frame, masked as a client's must be.
    bool Send(std::string_view payload) {
        std::string frame;
        frame += static_cast<char>(0x82);
        if (payload.size() < 126) {
            frame += static_cast<char>(0x80 | payload.size());
        } else {
            frame += static_cast<char>(0x80 | 126);
            frame += static_cast<char>(payload.size() >> 8);
            frame += static_cast<char>(payload.size() & 0xff);
        }
        const unsigned char mask[4] = {0x37, 0xfa, 0x21, 0x3d};
        frame.append(reinterpret_cast<const char*>(mask), 4);
        for (size_t i = 0; i < payload.size(); ++i) frame += static_cast<char>(payload[i] ^ mask[i % 4]);
        return SendAll(fd_, frame, std::chrono::seconds(2));
    }

    // Once something arrives within `wait`, reads all there is and hands each whole frame's
    // payload to `frame`; false once the server has closed the connection.
    bool Drain(std::chrono::milliseconds wait, const std::function<void(std::string_view)>& frame) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(wait.count())) <= 0) return true;
        return ReadAvailable(frame);
    }
    // Reads what is there now, without waiting (for a caller that polls many sockets itself).
    bool ReadAvailable(const std::function<void(std::string_view)>& frame) {
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) return false;
            if (n < 0) break;
            in_.append(buffer, static_cast<size_t>(n));
        }
        size_t at = 0;
        for (;;) {
            if (in_.size() - at < 2) break;
            size_t length = static_cast<unsigned char>(in_[at + 1]) & 0x7f, head = 2;
            if (length == 126) {
                if (in_.size() - at < 4) break;
                length = (static_cast<size_t>(static_cast<unsigned char>(in_[at + 2])) << 8) | static_cast<unsigned char>(in_[at + 3]);
                head = 4;
            } else if (length == 127) {
                if (in_.size() - at < 10) break;
                length = 0;
                for (int i = 0; i < 8; ++i) length = (length << 8) | static_cast<unsigned char>(in_[at + 2 + static_cast<size_t>(i)]);
                head = 10;
            }
            if (in_.size() - at < head + length) break;
            frame(std::string_view(in_).substr(at + head, length));
            at += head + length;
        }
        in_.erase(0, at);
        return true;
    }
    // Whether the server closed the connection within `wait` (what it sent first is dropped).
    bool ClosedWithin(std::chrono::milliseconds wait) { return loopback::ClosedWithin(fd_, wait); }

private:
    int fd_ = -1;
    bool open_ = false;
    std::string in_;
};

}  // namespace loopback
