#pragma once
// A bare HTTP/1.1 client over one loopback TCP connection, for the tests and benchmarks that look
// at the server's front itself: each request leaves in one write with TCP_NODELAY (so what is
// timed is the server, not the client's own coalescing), the connection is kept alive between
// requests, and every read and write is bounded by a time limit. Also the pieces a test needs
// to misbehave on purpose: a connection that sends raw bytes and nothing more.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace loopback {

// A connected socket to 127.0.0.1:port, or -1. `noDelay` as the game's client sets it.
inline int Connect(int port, bool noDelay = true) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    if (noDelay) {
        const int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
    return fd;
}

// Writes all of `bytes` within `limit`; false when the peer is gone or too slow.
inline bool SendAll(int fd, std::string_view bytes, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!bytes.empty()) {
        const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            bytes.remove_prefix(static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd p{fd, POLLOUT, 0};
        ::poll(&p, 1, static_cast<int>(left.count()));
    }
    return true;
}

// Reads what is there within `limit`: the bytes, empty at the limit, nullopt when the peer closed
// (or the socket failed).
inline std::optional<std::string> ReadSome(int fd, std::chrono::milliseconds limit) {
    pollfd p{fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(limit.count()));
    if (ready <= 0) return std::string();
    char buffer[16384];
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n <= 0) {
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) return std::string();
        return std::nullopt;
    }
    return std::string(buffer, static_cast<size_t>(n));
}

// True when the server closed `fd` within `limit` (whatever it sent first is read and dropped).
inline bool ClosedWithin(int fd, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        if (!ReadSome(fd, left)) return true;
    }
}

struct Answer {
    int status = 0;
    std::string head;  // the status line and headers
    std::string body;
    bool close = false;  // the server said it closes the connection
};

// The value of header `name` in `head` (case-insensitive name), or "".
inline std::string HeaderValue(std::string_view head, std::string_view name) {
    size_t at = head.find("\r\n");
    while (at != std::string_view::npos && at + 2 < head.size()) {
        const size_t start = at + 2;
        const size_t end = head.find("\r\n", start);
        const std::string_view line = head.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        const size_t colon = line.find(':');
        if (colon == name.size()) {
            bool same = true;
            for (size_t i = 0; i < name.size() && same; ++i) {
                same = std::tolower(static_cast<unsigned char>(line[i])) == std::tolower(static_cast<unsigned char>(name[i]));
            }
            if (same) {
                std::string_view value = line.substr(colon + 1);
                while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
                while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
                return std::string(value);
            }
        }
        at = end;
    }
    return {};
}

// One kept-alive connection to the server at 127.0.0.1:port. It reconnects when the server has
// closed the last one.
class Client {
public:
    explicit Client(int port, std::chrono::milliseconds limit = std::chrono::seconds(5)) : port_(port), limit_(limit) {}
    ~Client() { Close(); }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;
    Client(Client&& other) noexcept
        : port_(other.port_), limit_(other.limit_), fd_(std::exchange(other.fd_, -1)), pending_(std::move(other.pending_)) {}

    // The answer, or nullopt when none came whole within the time limit.
    std::optional<Answer> Request(std::string_view method, std::string_view path, std::string_view body = {},
                                  const std::vector<std::pair<std::string, std::string>>& headers = {},
                                  std::string_view contentType = "application/json") {
        // A kept connection the server has since closed (its idle limit) is dropped first, as a
        // browser drops one: a request sent on it would only meet the close.
        if (fd_ >= 0 && pending_.empty()) {
            pollfd p{fd_, POLLIN, 0};
            char byte;
            if (::poll(&p, 1, 0) > 0 && ::recv(fd_, &byte, 1, MSG_PEEK | MSG_DONTWAIT) <= 0) Close();
        }
        if (fd_ < 0 && (fd_ = Connect(port_)) < 0) return std::nullopt;
        std::string request;
        request.reserve(256 + body.size());
        request.append(method).append(" ").append(path).append(" HTTP/1.1\r\nHost: 127.0.0.1\r\n");
        for (const auto& [name, value] : headers) request.append(name).append(": ").append(value).append("\r\n");
        if (!body.empty() || method == "POST" || method == "PUT") {
            request.append("Content-Type: ").append(contentType).append("\r\n");
            request.append("Content-Length: ").append(std::to_string(body.size())).append("\r\n");
        }
        request.append("\r\n").append(body);
        if (!SendAll(fd_, request, limit_)) {
            Close();
            return std::nullopt;
        }
        auto answer = ReadAnswer();
        if (!answer || answer->close) Close();
        return answer;
    }

    // Whether a connection is open (one request has been answered on it and it was kept).
    bool Open() const { return fd_ >= 0; }
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        pending_.clear();
    }

private:
    std::optional<Answer> ReadAnswer() {
        const auto deadline = std::chrono::steady_clock::now() + limit_;
        auto more = [&]() -> bool {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            auto bytes = ReadSome(fd_, left);
            if (!bytes) return false;
            pending_ += *bytes;
            return true;
        };
        size_t headEnd;
        while ((headEnd = pending_.find("\r\n\r\n")) == std::string::npos) {
            if (!more()) return std::nullopt;
        }
        Answer answer;
        answer.head = pending_.substr(0, headEnd);
        if (answer.head.size() < 12 || answer.head.compare(0, 5, "HTTP/") != 0) return std::nullopt;
        answer.status = std::atoi(answer.head.c_str() + 9);
        const std::string length = HeaderValue(answer.head, "Content-Length");
        const size_t size = length.empty() ? 0 : static_cast<size_t>(std::strtoull(length.c_str(), nullptr, 10));
        while (pending_.size() < headEnd + 4 + size) {
            if (!more()) return std::nullopt;
        }
        answer.body = pending_.substr(headEnd + 4, size);
        pending_.erase(0, headEnd + 4 + size);
        std::string connection = HeaderValue(answer.head, "Connection");
        for (char& c : connection) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        answer.close = connection == "close" || answer.head.compare(0, 8, "HTTP/1.0") == 0;
        return answer;
    }

    int port_;
    std::chrono::milliseconds limit_;
    int fd_ = -1;
    std::string pending_;
};

}  // namespace loopback
