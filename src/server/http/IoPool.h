#pragma once
// The server's I/O threads: one io_context that the HTTP front and the WebSocket gateway both
// run on, with a thread per core. Only the front's and the gateway's sources include this (Asio
// is slow to compile); everything else sees the pool as an opaque type.
#include <utility>  // before Boost: its 1.74 headers use std::exchange without including it

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <optional>
#include <thread>
#include <vector>

namespace server::web {

class IoPool {
public:
    IoPool() : guard_(boost::asio::make_work_guard(io_)) {}
    ~IoPool() { Stop(); }
    IoPool(const IoPool&) = delete;
    IoPool& operator=(const IoPool&) = delete;

    boost::asio::io_context& io() { return io_; }
    // Threads are running the context: work posted to it will run.
    bool Running() const { return !threads_.empty(); }
    // Starts `threads` threads (0: one per core) running the context.
    void Run(int threads) {
        if (threads <= 0) threads = static_cast<int>(std::thread::hardware_concurrency());
        if (threads <= 0) threads = 4;
        for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { io_.run(); });
    }
    // Lets the handlers in progress finish, runs no others and joins the threads. Idempotent.
    void Stop() {
        guard_.reset();
        io_.stop();
        for (auto& t : threads_) {
            if (t.joinable()) t.join();
        }
        threads_.clear();
    }

private:
    boost::asio::io_context io_;
    std::optional<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> guard_;
    std::vector<std::thread> threads_;
};

}  // namespace server::web
