#pragma once
// The server's I/O threads: one io_context per thread, each run by its thread alone. The HTTP
// front hands each accepted connection to the next of its contexts in turn, so a connection's
// reads, writes and timers all run on one thread and the threads never wake one another for its
// work (with one context shared by every thread, each completion could wake any of them, and they
// took turns on the context's one queue). The listeners and the WebSocket gateway run on a first
// context of their own, one handler at a time, so an HTTP handler waiting for the store never
// holds up a room's echo or a chat's fan-out; anything from another thread reaches the gateway by
// a post. Only the front's and the gateway's sources include this (Asio is slow to compile);
// everything else sees the pool as an opaque type.
#include <utility>  // before Boost: its 1.74 headers use std::exchange without including it

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace server::web {

class IoPool {
public:
    IoPool() { contexts_.push_back(std::make_unique<Context>()); }
    // The connections' contexts go first: a connection's handlers still queued there hold the
    // front, whose listener's acceptor and timer belong to the first context, so that one goes
    // last, once nothing of the others names it.
    ~IoPool() {
        Stop();
        while (!contexts_.empty()) contexts_.pop_back();
    }
    IoPool(const IoPool&) = delete;
    IoPool& operator=(const IoPool&) = delete;

    // The first context: the listeners' and the WebSocket gateway's.
    boost::asio::io_context& io() { return contexts_.front()->io; }
    // The context for a new HTTP connection: each of the others in turn.
    boost::asio::io_context& Next() {
        const size_t count = running_.load(std::memory_order_acquire);
        if (count <= 1) return io();
        return contexts_[1 + next_.fetch_add(1, std::memory_order_relaxed) % (count - 1)]->io;
    }
    // Threads are running the contexts: work posted to them will run.
    bool Running() const { return !threads_.empty(); }
    // By default one thread per core, at most kDefaultThreads. The handlers' store writes go
    // through one writer, so further threads only queue for it, and on a busy machine one of them
    // is descheduled while it holds the writer and the rest wait on it: on 15 shared cores at a
    // load of 47, the front's mixed load went from 3,950 requests/s with a p99 of 45 ms on 15
    // threads to 4,490 requests/s and 22 ms on 4 (2 and 8 threads did worse than 4).
    static constexpr int kDefaultThreads = 4;
    // Starts `threads` threads for the HTTP connections (0: the default), one context each, and
    // one more for the listeners and the gateway. Call once, before Next().
    void Run(int threads) {
        if (threads <= 0) threads = std::min(static_cast<int>(std::thread::hardware_concurrency()), kDefaultThreads);
        if (threads <= 0) threads = kDefaultThreads;
        while (contexts_.size() < static_cast<size_t>(threads) + 1) contexts_.push_back(std::make_unique<Context>());
        for (auto& context : contexts_) threads_.emplace_back([&io = context->io] { io.run(); });
        running_.store(contexts_.size(), std::memory_order_release);
    }
    // Lets the handlers in progress finish, runs no others and joins the threads. Idempotent.
    void Stop() {
        running_.store(0, std::memory_order_release);
        for (auto& context : contexts_) {
            context->guard.reset();
            context->io.stop();
        }
        for (auto& t : threads_) {
            if (t.joinable()) t.join();
        }
        threads_.clear();
    }

private:
    struct Context {
        boost::asio::io_context io{1};  // one thread runs it: no locking inside the context
        std::optional<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> guard{
            boost::asio::make_work_guard(io)};
    };
    std::vector<std::unique_ptr<Context>> contexts_;
    std::vector<std::thread> threads_;
    std::atomic<size_t> running_{0};
    std::atomic<size_t> next_{0};
};

}  // namespace server::web
