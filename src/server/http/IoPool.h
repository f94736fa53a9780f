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
#include <boost/asio/steady_timer.hpp>
#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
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
    // By default one thread per core, at most kDefaultThreads. On SQLite the handlers' store writes
    // go through one writer; more threads let more writes wait for it together and share its
    // commit (on a quiet machine the front's mixed load answered 9,020 to 9,310 requests/s with a
    // p99 of 8.7 to 10.0 ms on 4 threads, 10,690 to 10,870 with 8.4 to 9.5 ms on 8), while on a
    // busy machine one of them is descheduled while it holds the writer and the rest wait on it
    // (on 15 shared cores at a load of 47, 15 threads did worse than 4).
    static constexpr int kDefaultThreads = 8;
    // How the HTTP threads take their connections (above).
    enum class Sharing { ContextPerThread, OneContext };
    // Makes the contexts for `threads` threads of HTTP connections (0: the default) with the
    // descriptors each holds, so the process's own descriptors can be counted before a connection
    // comes. Call once, then Start. Empty, or why the contexts could not be made (no descriptor
    // left for one).
    std::string Prepare(int threads, Sharing sharing) {
        threads = ThreadsFor(threads);
        threads_wanted_ = threads;
        sharing_ = sharing;
        try {
            if (sharing == Sharing::OneContext) {
                contexts_.push_back(std::make_unique<Context>(threads));
            } else {
                for (int i = 0; i < threads; ++i) contexts_.push_back(std::make_unique<Context>());
            }
        } catch (const std::system_error& error) {
            while (contexts_.size() > 1) contexts_.pop_back();
            return std::string("cannot make the I/O threads' contexts: ") + error.what();
        }
        return {};
    }
    // The threads a request for `threads` gets (0: the default).
    static int ThreadsFor(int threads) {
        if (threads <= 0) threads = std::min(static_cast<int>(std::thread::hardware_concurrency()), kDefaultThreads);
        return threads > 0 ? threads : kDefaultThreads;
    }
    // The contexts Prepare makes beside the first, and the descriptors each holds (its reactor's
    // polling, wake-up and timer descriptors).
    static int ContextsFor(int threads, Sharing sharing) { return sharing == Sharing::OneContext ? 1 : ThreadsFor(threads); }
    static constexpr int kDescriptorsPerContext = 3;
    // Starts the prepared threads, and one more for the listeners and the gateway. Before Next().
    void Start() {
        threads_.emplace_back([&io = contexts_[0]->io] { io.run(); });
        for (size_t c = 1; c < contexts_.size(); ++c) {
            const int count = sharing_ == Sharing::OneContext ? threads_wanted_ : 1;
            for (int i = 0; i < count; ++i) threads_.emplace_back([&io = contexts_[c]->io] { io.run(); });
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
        // A timer made and dropped at once opens the context's reactor now (its polling, wake-up
        // and timer descriptors) rather than with its first connection.
        explicit Context(int threads = 1) : io(threads) { boost::asio::steady_timer opens(io); }
        boost::asio::io_context io;
        std::optional<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> guard{
            boost::asio::make_work_guard(io)};
    };
    std::vector<std::unique_ptr<Context>> contexts_;
    std::vector<std::thread> threads_;
    std::atomic<size_t> running_{0};
    std::atomic<size_t> next_{0};
    int threads_wanted_ = 0;
    Sharing sharing_ = Sharing::ContextPerThread;
};

}  // namespace server::web
