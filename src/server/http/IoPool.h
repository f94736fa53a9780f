#pragma once
// The server's I/O threads: one io_context that the HTTP front and the WebSocket gateway both
// run on, with a few threads. Only the front's and the gateway's sources include this (Asio is
// slow to compile); everything else sees the pool as an opaque type.
#include <utility>  // before Boost: its 1.74 headers use std::exchange without including it

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <algorithm>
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
    // By default one thread per core, at most kDefaultThreads. The handlers' store writes go
    // through one writer, so further threads only queue for it, and on a busy machine one of them
    // is descheduled while it holds the writer and the rest wait on it: on 15 shared cores at a
    // load of 47, the front's mixed load went from 3,950 requests/s with a p99 of 45 ms on 15
    // threads to 4,490 requests/s and 22 ms on 4 (2 and 8 threads did worse than 4).
    static constexpr int kDefaultThreads = 4;
    // Starts `threads` threads (0: the default) running the context.
    void Run(int threads) {
        if (threads <= 0) threads = std::min(static_cast<int>(std::thread::hardware_concurrency()), kDefaultThreads);
        if (threads <= 0) threads = kDefaultThreads;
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
