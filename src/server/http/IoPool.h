#pragma once
// The server's I/O threads. The listeners and the WebSocket gateway run on a first io_context of
// their own with one thread, one handler at a time, so an HTTP handler waiting for the store never
// holds up a room's echo or a chat's fan-out (with every thread on one context, the rooms' and the
// chat's handlers waited their turn behind the HTTP handlers); anything from another thread
// reaches the gateway by a post. The HTTP connections, each on a strand of its own, run either
//   - on one context per thread, each connection handed to the next thread's in turn, so its
//     reads, writes and timers stay on one thread and the threads never wake one another on one
//     shared queue (fewer wake-ups: the mixed load went from 7,250 to 8,300 requests/s to 9,000
//     to 9,200 beside it). Taken where every wait of a handler ends within this process (the
//     SQLite store's writer), since a handler that waits holds up every other connection of its
//     thread meanwhile; or
//   - on one context that all of them run, where a handler may wait on another process (a
//     PostgreSQL database, a Redis): whichever thread is free takes the next ready connection.
//     With one context per thread and Redis stopped, the handlers waiting out Redis's time-out
//     held up the balancer's health checks of all three nodes, and every node was marked down.
// Only the front's and the gateway's sources include this (Asio is slow to compile); everything
// else sees the pool as an opaque type.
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
    // The context for a new HTTP connection.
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
    // How the HTTP threads take their connections (above).
    enum class Sharing { ContextPerThread, OneContext };
    // Starts `threads` threads for the HTTP connections (0: the default), and one more for the
    // listeners and the gateway. Call once, before Next().
    void Run(int threads, Sharing sharing) {
        if (threads <= 0) threads = std::min(static_cast<int>(std::thread::hardware_concurrency()), kDefaultThreads);
        if (threads <= 0) threads = kDefaultThreads;
        threads_.emplace_back([&io = contexts_[0]->io] { io.run(); });
        if (sharing == Sharing::OneContext) {
            contexts_.push_back(std::make_unique<Context>(threads));
            for (int i = 0; i < threads; ++i) threads_.emplace_back([&io = contexts_[1]->io] { io.run(); });
        } else {
            for (int i = 0; i < threads; ++i) {
                contexts_.push_back(std::make_unique<Context>());
                threads_.emplace_back([&io = contexts_.back()->io] { io.run(); });
            }
        }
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
        explicit Context(int threads = 1) : io(threads) {}
        boost::asio::io_context io;
        std::optional<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> guard{
            boost::asio::make_work_guard(io)};
    };
    std::vector<std::unique_ptr<Context>> contexts_;
    std::vector<std::thread> threads_;
    std::atomic<size_t> running_{0};
    std::atomic<size_t> next_{0};
};

}  // namespace server::web
