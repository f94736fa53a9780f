/*
 * Serves scripted answers on loopback and records the requests it gets. Two listeners share one
 * table of scripts: an httplib server gives the well-formed replies, and a raw socket loop plays
 * the broken ones, closing the connection with or without noise first. url() picks the listener
 * from the kind scripted for the path, so a path has to be scripted before its url is asked for.
 * One mutex guards the scripts and the record, which the test's thread and the listeners' threads
 * both use.
 */
#include "support/TestHttpServer.h"

// The packaged library is built with these; the header must see the same ones or the classes
// it declares differ in layout from the compiled code.
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#ifndef CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#endif
#ifndef CPPHTTPLIB_BROTLI_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#endif
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "engine/net/WebRequest.h"

namespace testsupport {

namespace {

// Header names in HTTP ignore case. The sizes are compared first because std::equal takes no end
// for `b`, and the casts are there because tolower is undefined for most negative char values.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Waits for readable data, a few milliseconds at a time, so that a stop is noticed quickly.
bool WaitReadable(int fd, const std::atomic<bool>& stopping, int totalMs) {
    // The time is counted in whole slices of 20 ms, so 100 gives up to five polls; an interrupted
    // poll counts as a full slice.
    for (int waited = 0; waited < totalMs && !stopping; waited += 20) {
        pollfd p{fd, POLLIN, 0};
        int r = ::poll(&p, 1, 20);
        // A hang-up or socket error also counts as ready here; the accept or recv that follows
        // then reports it.
        if (r > 0) return true;
        if (r < 0 && errno != EINTR) return false;
    }
    return false;
}

}  // namespace

std::string RecordedRequest::header(std::string_view name) const {
    for (const auto& [k, v] : headers)
        if (EqualsNoCase(k, name)) return v;
    // A missing header and one with an empty value look the same here; hasHeader tells them apart.
    return {};
}

bool RecordedRequest::hasHeader(std::string_view name) const {
    return std::any_of(headers.begin(), headers.end(), [&](const auto& h) { return EqualsNoCase(h.first, name); });
}

ScriptedResponse ScriptedResponse::Reply(int status, std::string body) {
    ScriptedResponse r;
    r.status = status;
    r.body = std::move(body);
    return r;
}

ScriptedResponse ScriptedResponse::Dropped() {
    ScriptedResponse r;
    r.kind = Kind::DropConnection;
    return r;
}

ScriptedResponse ScriptedResponse::Garbage() {
    ScriptedResponse r;
    r.kind = Kind::Garbage;
    return r;
}

// Returns the object itself for chaining. A chain begun on a temporary has to be copied or passed
// on within the same expression, since the reference dies with it.
ScriptedResponse& ScriptedResponse::WithHeader(std::string name, std::string value) {
    headers.emplace_back(std::move(name), std::move(value));
    return *this;
}

ScriptedResponse& ScriptedResponse::WithDelay(int ms) {
    delayMs = ms;
    return *this;
}

struct TestHttpServer::Impl {
    httplib::Server server;
    std::thread httpThread;
    int httpPort = 0;

    int rawFd = -1;
    int rawPort = 0;
    std::thread rawThread;

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::atomic<bool> stopping{false};
    // std::less<> lets find take a string_view without building a string.
    std::map<std::string, ScriptedResponse, std::less<>> scripts;
    ScriptedResponse fallback;
    std::vector<RecordedRequest> recorded;

    // Hands out a copy, so the lock is gone before the caller delays or answers, and a later
    // Respond cannot change a reply under way. Paths without a script of their own get the
    // fallback.
    ScriptedResponse ScriptFor(std::string_view path) const {
        std::lock_guard lock(mutex);
        auto it = scripts.find(path);
        return it != scripts.end() ? it->second : fallback;
    }

    void Record(RecordedRequest r) {
        std::lock_guard lock(mutex);
        recorded.push_back(std::move(r));
    }

    void Delay(int ms) {
        if (ms <= 0) return;
        std::unique_lock lock(mutex);
        // A wait on the condition variable rather than a sleep, so that Stop can cut it short. The
        // mutex is released meanwhile, and other requests can still be recorded.
        wake.wait_for(lock, std::chrono::milliseconds(ms), [&] { return stopping.load(); });
    }

    void Handle(const httplib::Request& req, httplib::Response& res) {
        RecordedRequest r{req.method, req.path, {}, req.body};
        for (const auto& [k, v] : req.headers) r.headers.emplace_back(k, v);
        // Recorded before the delay, so a test can see the request while its answer is still held
        // back.
        Record(std::move(r));
        ScriptedResponse script = ScriptFor(req.path);
        Delay(script.delayMs);
        res.status = script.status;
        for (const auto& [k, v] : script.headers) res.set_header(k, v);
        res.set_content(script.body, script.contentType);
    }

    void StartHttp() {
        auto handler = [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); };
        server.Get(".*", handler);  // also serves HEAD
        server.Post(".*", handler);
        server.Put(".*", handler);
        server.set_keep_alive_max_count(1);  // one request per connection: stops promptly
        // Binding happens on this thread, so the port is known, or the failure thrown, before the
        // listening thread exists.
        httpPort = server.bind_to_any_port("127.0.0.1");
        if (httpPort <= 0) throw std::runtime_error("TestHttpServer: cannot bind 127.0.0.1");
        httpThread = std::thread([this] { server.listen_after_bind(); });
        // stop() only works on a running server.
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    void StartRaw() {
        rawFd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (rawFd < 0) throw std::runtime_error("TestHttpServer: no socket");
        int one = 1;
        ::setsockopt(rawFd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 asks the system for any free port; getsockname below fills in the one it chose.
        addr.sin_port = 0;
        socklen_t len = sizeof addr;
        if (::bind(rawFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(rawFd, 16) != 0 ||
            ::getsockname(rawFd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
            ::close(rawFd);
            throw std::runtime_error("TestHttpServer: cannot bind the raw listener");
        }
        rawPort = ntohs(addr.sin_port);
        rawThread = std::thread([this] { RawLoop(); });
    }

    void RawLoop() {
        while (!stopping) {
            if (!WaitReadable(rawFd, stopping, 100)) continue;
            int client = ::accept(rawFd, nullptr, nullptr);
            if (client < 0) continue;
            // Clients are served one after another on this thread, so a delayed raw answer also
            // holds up the next raw connection.
            ServeRaw(client);
            ::close(client);
        }
    }

    // Reads the request head (to learn the path and record it), then misbehaves as scripted.
    void ServeRaw(int client) {
        std::string head;
        char buf[4096];
        // Reading ends at the blank line after the headers, at about 64 KiB, on a close, a stop or
        // two seconds of silence; whatever has arrived by then is still parsed and recorded.
        while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
            if (!WaitReadable(client, stopping, 2000)) break;
            ssize_t n = ::recv(client, buf, sizeof buf, 0);
            if (n <= 0) break;
            head.append(buf, static_cast<size_t>(n));
        }
        RecordedRequest r;
        auto lineEnd = head.find("\r\n");
        // For "GET /a?x=1 HTTP/1.1" the spaces are at 3 and 10, the target is the six characters
        // "/a?x=1" and the recorded path "/a". Without two spaces, method and path stay empty.
        std::string_view line = std::string_view(head).substr(0, lineEnd);
        auto sp1 = line.find(' ');
        auto sp2 = sp1 == std::string_view::npos ? sp1 : line.find(' ', sp1 + 1);
        if (sp2 != std::string_view::npos) {
            r.method = std::string(line.substr(0, sp1));
            std::string_view target = line.substr(sp1 + 1, sp2 - sp1 - 1);
            r.path = std::string(target.substr(0, target.find('?')));
        }
        // Looked up before Record, which moves `r` and its path away.
        ScriptedResponse script = ScriptFor(r.path);
        Record(std::move(r));
        Delay(script.delayMs);
        if (script.kind == ScriptedResponse::Kind::Garbage) {
            // The size less one leaves out the closing zero byte. MSG_NOSIGNAL makes a client that
            // has already gone a failed send instead of a SIGPIPE, which would end the test
            // program.
            static const char kNoise[] = "\x16\x03\x01 this is not HTTP \xff\xfe\r\n\r\n";
            (void)::send(client, kNoise, sizeof kNoise - 1, MSG_NOSIGNAL);
        }
        ::shutdown(client, SHUT_RDWR);
    }

    void Stop() {
        {
            // The flag is set under the mutex so that a Delay between checking it and going to
            // sleep cannot miss the wake-up.
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        // Stop also runs after a failed start, when either thread may not exist, hence the
        // joinable checks.
        if (httpThread.joinable()) {
            server.stop();
            httpThread.join();
        }
        // Joined before the listening socket is closed, because RawLoop polls and accepts on it
        // until it ends.
        if (rawThread.joinable()) rawThread.join();
        if (rawFd >= 0) ::close(rawFd);
    }
};

TestHttpServer::TestHttpServer() : impl_(std::make_unique<Impl>()) {
    try {
        impl_->StartHttp();
        impl_->StartRaw();
    } catch (...) {
        // The destructor does not run when a constructor throws, and destroying a thread that is
        // still joinable would terminate the program, so what was started is stopped here.
        impl_->Stop();
        throw;
    }
}

TestHttpServer::~TestHttpServer() { impl_->Stop(); }

std::string TestHttpServer::url(std::string_view path) const {
    // Scripts are looked up without the query: "/a?x=1" finds the one for "/a". The port is
    // settled at this moment, so a url taken earlier does not follow a later change of kind.
    const bool raw = impl_->ScriptFor(path.substr(0, path.find('?'))).kind != ScriptedResponse::Kind::Reply;
    std::string p(path);
    if (p.empty() || p.front() != '/') p.insert(p.begin(), '/');
    return "http://127.0.0.1:" + std::to_string(raw ? impl_->rawPort : impl_->httpPort) + p;
}

int TestHttpServer::port() const { return impl_->httpPort; }

void TestHttpServer::Respond(std::string path, ScriptedResponse response) {
    std::lock_guard lock(impl_->mutex);
    // A second script for the same path replaces the first and serves all later requests to it.
    impl_->scripts.insert_or_assign(std::move(path), std::move(response));
}

void TestHttpServer::RespondByDefault(ScriptedResponse response) {
    std::lock_guard lock(impl_->mutex);
    impl_->fallback = std::move(response);
}

std::vector<RecordedRequest> TestHttpServer::requests() const {
    std::lock_guard lock(impl_->mutex);
    // Returned as a copy, so the test can walk through it while the listeners go on recording.
    return impl_->recorded;
}

std::size_t TestHttpServer::requestCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->recorded.size();
}

bool PumpUntilDone(const std::shared_ptr<engine::net::WebRequestOperation>& op) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!op->isDone() && std::chrono::steady_clock::now() < deadline) {
        // Polled from here because the test steps no frames while it waits. The loop gives up
        // after 10 s, and the result is then false.
        engine::net::WebRequest::PollAll();
        if (!op->isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return op->isDone();
}

}  // namespace testsupport
