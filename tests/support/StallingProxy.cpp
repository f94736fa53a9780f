/*
 * Runs an HTTP server on a loopback port whose single handler repeats each request to the upstream
 * server, waits if stalled, then copies the answer back. The constructor returns once the
 * listening thread is running, so the url can be used at once. The hold time and the counters are
 * atomics because the test changes or reads them while handlers run on the server's threads.
 */
#include "support/StallingProxy.h"

#include <httplib.h>

#include <chrono>
#include <stdexcept>

#include "framework/time/WebServiceConfig.h"

namespace testsupport {

StallingProxy::StallingProxy(std::string upstream) : upstream_(std::move(upstream)), server_(std::make_unique<httplib::Server>()) {
    auto pass = [this](const httplib::Request& req, httplib::Response& res) {
        httplib::Client client(upstream_);
        client.set_read_timeout(30, 0);
        httplib::Headers headers;
        for (const auto& [name, value] : req.headers) {
            // Headers such as Host and Content-Length are left out because the client writes its
            // own for the upstream connection.
            if (name == "Authorization" || name == "Content-Type") headers.emplace(name, value);
        }
        const std::string type = req.get_header_value("Content-Type");
        httplib::Result answer = req.method == "GET"    ? client.Get(req.target, headers)
                                 : req.method == "PUT"  ? client.Put(req.target, headers, req.body, type)
                                 : req.method == "DELETE" ? client.Delete(req.target, headers, req.body, type)
                                                          : client.Post(req.target, headers, req.body, type);
        // The server has done its work; the answer waits while the front is stalled.
        const int hold = holdMs_;
        // Takes one free pass, if there is one. Handlers can run side by side, so the count goes
        // down by compare-exchange, which reloads `passing` when another thread was first: with
        // one pass left and two requests, the winner leaves with 1 and goes through, the other
        // rereads 0 and is held.
        int passing = passing_.load();
        while (hold > 0 && passing > 0 && !passing_.compare_exchange_weak(passing, passing - 1)) {
        }
        if (hold > 0 && passing <= 0) {
            // Counted before the wait, so a test can see that an answer is being held while it
            // still is.
            ++held_;
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(hold);
            while (!stopping_ && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (!answer) {
            res.status = 502;
            return;
        }
        res.status = answer->status;
        res.body = answer->body;
        for (const auto& [name, value] : answer->headers) {
            // The Date header is the trusted clock's source: the front hands over the server's own.
            if (name == "Content-Type" || name == "WWW-Authenticate" || name == "Date") res.set_header(name, value);
        }
    };
    const char* any = R"(/.*)";
    server_->Get(any, pass);
    server_->Post(any, pass);
    server_->Put(any, pass);
    server_->Delete(any, pass);
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("the stalling front cannot bind a loopback port");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

StallingProxy::~StallingProxy() {
    // Raised before the server is stopped: a handler in its hold checks this flag every 20 ms, and
    // without it the join could last for the rest of the hold.
    stopping_ = true;
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

std::string StallingProxy::url() const { return "http://127.0.0.1:" + std::to_string(port_); }

void StallingProxy::UseForGame() const { WebServiceConfig::UseServer(url()); }

}  // namespace testsupport
